#pragma once
// CountdownSound: the beeps of the race countdown — countdownSound each time
// the shown number changes (3, 2, 1) and startSignalSound at the start signal
// (stage Car). It reads GameManager's countdown every frame of stage Launch
// and plays through the scene's SoundController, so the sound setting and the
// effect rules apply.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/game_manager.h"

namespace game {

class CountdownSound final : public engine::Component {
 public:
  // --- Clips
  engine::AudioClip countdownSound;    // each number; none: silent
  engine::AudioClip startSignalSound;  // the start signal; none: silent

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;
  void Update() override;

 private:
  void Play(const engine::AudioClip& clip) const;

  engine::Ref<GameManager> _gameManager;
  std::string _shown;  // the countdown text last beeped for this run
};

}  // namespace game
