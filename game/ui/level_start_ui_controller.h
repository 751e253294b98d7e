#pragma once
// LevelStartUIController: the screen between races. It is shown from the
// first frame and after every restart; while it is shown, a finger that goes
// down anywhere but on a button starts the game (GameController::StartGame,
// whose OnGameStarted hides the screen again). A direct child of the root
// canvas, so the UIManager initialises it.
//
// The tutorial holds the start back with `disableGameStart` while it points
// at the gear upgrade, and uses the button and layout fields to strip the
// screen down to that one button; the screen itself reads only the flag and
// makes `gameStartText` swell and settle gently while it is shown, so the
// invitation catches the eye.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/input/finger.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/core/start_gate.h"
#include "game/ui/ui_element.h"

namespace game {

class LevelStartUIController final : public UIElement, public StartGate {
 public:
  // --- Settings (content fields; read by the tutorial)
  engine::Ref<engine::RectTransform> gearButton;  // the upgrade buttons
  engine::Ref<engine::RectTransform> extractionButton;
  engine::Ref<engine::RectTransform> incomeButton;
  engine::Ref<engine::RectTransform> horizontalLayoutGroup;  // the object that lays the buttons out
  engine::Ref<engine::RectTransform> gameStartText;          // the invitation to tap
  float gameStartPulseScale = 1.08f;                         // scale the invitation swells to
  float gameStartPulseTime = 0.7f;  // real seconds of one swell (the pause before a race must not stop it)

  // --- State
  bool disableGameStart = false;  // set by the tutorial: touches do not start the game

  // --- Protocol
  void Initialize() override;                       // follows OnGameRestarted / OnGameStarted, then shown
  void SetActive(bool activate) override;           // listens to touches only while shown
  void OnFingerDown(const engine::Finger& finger);  // starts the game unless the touch began on a button

  // --- StartGate: shown and not held back by the tutorial
  bool AcceptsStartTap() const override { return IsActive() && !disableGameStart; }

  // --- Lifecycle
  void OnDestroy() override;  // leaves the session's and the touches' events
  void Reflect(engine::Reflector& r) override;

 private:
  void Pulse(bool on);

  engine::ListenerId _onRestarted = 0;
  engine::ListenerId _onStarted = 0;
  engine::ListenerId _onFingerDown = 0;
  engine::Tween _pulse;
};

}  // namespace game
