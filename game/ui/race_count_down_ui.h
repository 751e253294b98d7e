#pragma once
// RaceCountDownUI: the big "3", "2", "1" before the start signal. Shown a
// frame or more after a game starts in the Launch stage (unless the launch
// tutorial holds the countdown), hidden when the Car stage begins — at once,
// or after showing GameManager's "Start" for `startHoldDuration` seconds.
// While shown it writes GameManager::GetCountDown every frame.
//
// It listens to the race stages from Initialize for as long as it lives. The
// wait for the game start is polled in Update rather than run as a routine,
// so it survives the HUD's object being switched off and on meanwhile.
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/core/race_stage.h"
#include "game/ui/ui_element.h"

namespace game {

class GameManager;

class RaceCountDownUI final : public UIElement {
 public:
  // --- Content fields
  engine::Ref<engine::Text> _timeText;  // the number
  float startHoldDuration = 0.0f;       // game seconds "Start" stays up at the signal; 0 hides at once
  float numberPunch = 0.0f;             // scale punch on each new number; 0: none

  // --- Handler
  void OnRaceStatusChanged(RaceStage status);

  // --- Protocol
  void Initialize() override;  // base steps, GameManager, the subscription
  void Update() override;      // the wait for the game start, then the text
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<GameManager> _gameManager;
  int _waitingSinceFrame = -1;  // frame of the Launch stage still waiting for the game start; -1: none
  engine::Tween _hideCall;      // the delayed hide after "Start"
};

}  // namespace game
