/*
 * Polls the countdown text during the launch stage and plays a clip when it changes, with a
 * separate clip when the car stage begins.
 */
#include "game/presentation/countdown_sound.h"

#include "engine/data/reflector.h"
#include "game/presentation/sound_controller.h"

namespace game {

void CountdownSound::Reflect(engine::Reflector& r) {
  r.Field("countdownSound", countdownSound);
  r.Field("startSignalSound", startSignalSound);
}

void CountdownSound::Start() {
  _gameManager = GameManager::Instance(world());
  if (!_gameManager) return;
  Listen(_gameManager->OnRaceStatusChanged, [this](RaceStage stage) {
    // Forgetting the last text lets a new run beep for its first number even if the previous run
    // ended on the same one.
    if (stage == RaceStage::Launch) _shown.clear();
    if (stage == RaceStage::Car) Play(startSignalSound);
  });
}

void CountdownSound::Update() {
  if (!_gameManager || _gameManager->ActiveStage() != RaceStage::Launch) return;
  const std::string shown = _gameManager->GetCountDown();
  if (shown == _shown) return;
  _shown = shown;
  // Silent texts are still remembered above. The empty test must come first, because front() on an
  // empty string is undefined.
  if (!shown.empty() && shown != "0" && shown.front() != '-') Play(countdownSound);
}

void CountdownSound::Play(const engine::AudioClip& clip) const {
  if (SoundController* sound = SoundController::Instance(world())) sound->CreateSoundEffect(clip);
}

}  // namespace game
