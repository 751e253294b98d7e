/*
 * Runs the waiting screen between races: it pulses the invitation text and turns a touch into the
 * start of the game. GameController's restart and start events show and hide it, and SetActive
 * ties both the pulse and the touch subscription to that visibility. The touch handler does not
 * hide the screen itself; that comes back through OnGameStarted.
 */
#include "game/ui/level_start_ui_controller.h"

#include "engine/data/reflector.h"
#include "engine/input/touch_input.h"
#include "engine/tween/tweens.h"
#include "game/core/game_controller.h"

namespace game {

void LevelStartUIController::Reflect(engine::Reflector& r) {
  UIElement::Reflect(r);
  r.Field("gearButton", gearButton);
  r.Field("extractionButton", extractionButton);
  r.Field("incomeButton", incomeButton);
  r.Field("horizontalLayoutGroup", horizontalLayoutGroup);
  r.Field("gameStartText", gameStartText);
  r.Field("gameStartPulseScale", gameStartPulseScale);
  r.Field("gameStartPulseTime", gameStartPulseTime);
}

void LevelStartUIController::Initialize() {
  UIElement::Initialize();
  if (GameController) {
    _onRestarted = Listen(GameController->OnGameRestarted, [this] { Activate(); });
    _onStarted = Listen(GameController->OnGameStarted, [this] { Deactivate(); });
  }
  Activate();
}

void LevelStartUIController::SetActive(bool activate) {
  UIElement::SetActive(activate);
  // Before initialization only the base state changes; Initialize ends with Activate, which then
  // starts the pulse and the listening.
  if (!isInitialized) return;
  Pulse(activate);
  engine::TouchInput& touch = engine::TouchInputOf(world());
  // A zero id means not subscribed, so showing the screen twice in a row does not make one touch
  // start the game twice.
  if (activate && !_onFingerDown) {
    _onFingerDown =
        Listen(touch.OnFingerDown, [this](const engine::Finger& finger) { OnFingerDown(finger); });
  } else if (!activate && _onFingerDown) {
    touch.OnFingerDown.Remove(_onFingerDown);
    _onFingerDown = 0;
  }
}

void LevelStartUIController::Pulse(bool on) {
  _pulse.Kill();
  if (!gameStartText) return;
  engine::Transform& text = gameStartText->transform();
  // A killed pulse can stop mid-swell; without this reset the next one would swing between that
  // scale and the target instead of from 1.
  text.SetLocalScale(glm::vec3(1.0f));
  if (!on) return;
  // With the default settings the text goes from 1 to 1.08 in 0.7 s and back in another 0.7 s,
  // without end until Pulse kills it.
  _pulse = engine::TweenScale(text, glm::vec3(gameStartPulseScale), gameStartPulseTime)
               .SetEase(engine::EaseKind::InOutSine)
               .SetLoops(-1, engine::LoopType::Yoyo)
               .SetRealTime();
}

void LevelStartUIController::OnFingerDown(const engine::Finger& finger) {
  if (disableGameStart || finger.startedOverTouchTarget) return;
  if (GameController) GameController->StartGame();
}

void LevelStartUIController::OnDestroy() {
  // The lookup may find no touch service at this point, hence the null check before the id is
  // removed.
  if (auto* touch = world().FindService<engine::TouchInput>(); touch && _onFingerDown)
    touch->OnFingerDown.Remove(_onFingerDown);
  if (!GameController) return;
  GameController->OnGameRestarted.Remove(_onRestarted);
  GameController->OnGameStarted.Remove(_onStarted);
}

}  // namespace game
