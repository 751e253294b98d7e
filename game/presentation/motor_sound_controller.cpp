/*
 * Drives one audio source through a run: a pitch glide at launch, a pitch computed from speed
 * while racing, and a stop with a one-shot at the crash. Stage events switch between these phases,
 * and Update writes the pitch only in the car stage. The glide and Update write the same pitch, so
 * each stage change that hands it over first kills the source's tweens.
 */
#include "game/presentation/motor_sound_controller.h"

#include <algorithm>

#include "engine/data/reflector.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_system.h"
#include "game/core/game_manager.h"
#include "game/core/global_action_controller.h"

namespace game {

void MotorSoundController::Reflect(engine::Reflector& r) {
  r.Field("engineSound", engineSound);
  r.Field("crashSound", crashSound);
  r.Field("wallBreakSound", wallBreakSound);
  r.Field("engineStartSoundTime", engineStartSoundTime);
  r.Field("motorStartFrequncies", motorStartFrequncies);
  r.Field("minimumMotorSoundFrequency", minimumMotorSoundFrequency);
  r.Field("maximumMotorSoundFrequency", maximumMotorSoundFrequency);
}

// Linear between the two limits: with the defaults, 0.5 gives 0.8 + 0.5 * 0.5 = 1.05. The clamp
// keeps speeds outside the gear's range from pushing the pitch past either end.
float MotorSoundController::PitchForNeedle(float normalizedSpeed) const {
  const float n = std::clamp(normalizedSpeed, 0.0f, 1.0f);
  return minimumMotorSoundFrequency + n * (maximumMotorSoundFrequency - minimumMotorSoundFrequency);
}

void MotorSoundController::Start() {
  _gameManager = GameManager::Instance(world());
  if (_gameManager)
    Listen(_gameManager->OnRaceStatusChanged, [this](RaceStage stage) { OnRaceStatusChanged(stage); });
  if (GlobalActionController* actions = GlobalActionController::Instance(world()))
    Listen(actions->OnWallBreak, [this] { OnWallBreak(); });
  _audioSource = GetComponent<engine::AudioSource>();
  if (_audioSource) _originalPitch = _audioSource->pitch;
  _vehicleController = VehicleController::Request(world());
}

void MotorSoundController::Update() {
  if (!_audioSource || !_vehicleController || !_gameManager || _gameManager->ActiveStage() != RaceStage::Car)
    return;
  const VehicleController& car = *_vehicleController;
  _audioSource->pitch = PitchForNeedle(car.GetActiveGear().CalculateNormalizedSpeed(car.GetSpeedMPH()));
}

void MotorSoundController::OnRaceStatusChanged(RaceStage stage) {
  // Also guards StartEngine, which dereferences the source without a test of its own.
  if (!_audioSource) return;
  engine::AudioSource& source = *_audioSource;
  switch (stage) {
    case RaceStage::Launch:
      StartEngine();
      break;
    case RaceStage::Car:
      // The needle takes over from a start-up glide that the launch tutorial may have cut short.
      engine::TweensOf(world()).KillTweensOf(&source);
      break;
    case RaceStage::Driver:
      // The glide has to go before the pitch is reset, or it would write its own value over it on
      // a later step.
      engine::TweensOf(world()).KillTweensOf(&source);
      if (source.isPlaying()) {
        source.pitch = _originalPitch;
        source.Stop();
      }
      // Comes after Stop, so that stopping the engine loop cannot cut off the crash clip.
      if (crashSound) source.PlayOneShot(crashSound);
      break;
    case RaceStage::Finished:
      break;
  }
}

void MotorSoundController::StartEngine() {
  engine::AudioSource& source = *_audioSource;
  // A quick restart may find the last glide still running, and two glides would both write the
  // pitch.
  engine::TweensOf(world()).KillTweensOf(&source);
  source.Stop();
  source.clip = engineSound;
  source.pitch = motorStartFrequncies.x;
  source.Play();
  source.loop = true;
  // With the defaults the pitch climbs evenly from 0.3 to 1.0 in 0.5 s, passing 0.65 halfway.
  engine::TweenPitch(source, motorStartFrequncies.y, engineStartSoundTime).SetEase(engine::EaseKind::Linear);
}

void MotorSoundController::OnWallBreak() {
  if (_audioSource && wallBreakSound) _audioSource->PlayOneShot(wallBreakSound);
}

}  // namespace game
