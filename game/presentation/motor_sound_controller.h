#pragma once
// MotorSoundController: the car's engine sound. At every run start (stage
// Launch) the engine starts — its pitch glides from motorStartFrequncies.x to
// .y over engineStartSoundTime; while the car races (stage Car) the pitch
// follows the tachometer needle, from minimumMotorSoundFrequency at the bottom
// of the current gear to maximumMotorSoundFrequency at its top, so it revs up
// within each gear and drops back at each shift; at the crash (stage Driver)
// the engine stops and crashSound plays once. Every wall that breaks on the
// way plays wallBreakSound once. Finished changes nothing.
//
// It plays through the AudioSource on its own object, and reads the vehicle
// (Request) and the race stage (GameManager::OnRaceStatusChanged) found
// before its first frame.
#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/race_stage.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

class MotorSoundController final : public engine::Component {
 public:
  // --- Clips
  engine::AudioClip engineSound;     // the engine's loop
  engine::AudioClip crashSound;      // once at the crash; none: silent
  engine::AudioClip wallBreakSound;  // once per broken wall; none: silent

  // --- Pitch (playback-rate factors)
  float engineStartSoundTime = 0.5f;           // seconds the start-up glide takes
  glm::vec2 motorStartFrequncies{0.3f, 1.0f};  // the start-up glide: from x to y
  float minimumMotorSoundFrequency = 0.8f;     // the needle at the bottom of the gear
  float maximumMotorSoundFrequency = 1.3f;     // the needle at the top of the gear

  // The pitch for a normalised speed of the active gear (clamped to 0…1).
  float PitchForNeedle(float normalizedSpeed) const;

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;   // subscribes, finds the source and the vehicle
  void Update() override;  // the needle's pitch in stage Car

 private:
  void OnRaceStatusChanged(RaceStage stage);
  void OnWallBreak();
  void StartEngine();

  engine::Ref<engine::AudioSource> _audioSource;
  engine::Ref<VehicleController> _vehicleController;
  engine::Ref<GameManager> _gameManager;
  float _originalPitch = 1.0f;  // the source's pitch before the first frame
};

}  // namespace game
