/*
 * Moves two panels between width 0 and half the canvas width, with _curtainsOpened deciding
 * whether a request has anything to do. Start runs a routine that finds the UIManager, shuts the
 * curtains without animation, waits and then opens them. The animated moves share Animate, which
 * holds one tween for each panel and reports the end of the move through a single callback.
 */
#include "game/ui/curtain_controller.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "game/ui/ui_manager.h"

namespace game {

void CurtainController::Reflect(engine::Reflector& r) {
  r.Field("leftCurtain", leftCurtain);
  r.Field("rightCurtain", rightCurtain);
  r.Field("curtainAnimDuration", curtainAnimDuration);
  r.Field("openDelayAtStart", openDelayAtStart);
  r.Method("CloseCurtainDirectly", &CurtainController::CloseCurtainDirectly);
}

void CurtainController::Start() {
  StartRoutine(StartUp());
}

engine::Routine CurtainController::StartUp() {
  // Looked up before the first close, because the closed width comes from this manager's canvas;
  // without it the width is 0 and the panels cover nothing.
  _uiManager = UIManager::Request(world());
  if (!_uiManager) LogWarning("UI", "no UIManager, so the curtains have no width");
  CloseCurtainDirectly();
  co_await engine::Seconds{openDelayAtStart};
  // The routine has already waited, so the opening itself gets no further delay.
  OpenCurtain({}, 0.0f);
}

float CurtainController::GetCanvasWidth() const {
  if (!_uiManager) return 0.0f;
  const engine::Canvas* canvas = _uiManager->GetComponent<engine::Canvas>();
  return canvas ? canvas->rect().size().x : 0.0f;
}

void CurtainController::setWidth(engine::RectTransform& rect, float width) {
  rect.sizeDelta.x = width;
}

void CurtainController::CloseCurtainDirectly() {
  // The flag starts out true, which lets the call from StartUp through to close the curtains.
  if (!_curtainsOpened) return;
  const float half = 0.5f * GetCanvasWidth();
  for (engine::RectTransform* panel : {leftCurtain.get(), rightCurtain.get()}) {
    if (!panel) continue;
    setWidth(*panel, half);
    panel->gameObject().SetActive(true);
  }
  _curtainsOpened = false;
}

void CurtainController::CloseCurtain(Callback callback) {
  if (!_curtainsOpened) {
    if (callback) callback();
    return;
  }
  for (engine::RectTransform* panel : {leftCurtain.get(), rightCurtain.get()}) {
    if (!panel) continue;
    panel->gameObject().SetActive(true);
    // The panels grow from nothing: on a canvas 1920 units wide each goes from 0 to 960, and the
    // two meet in the middle.
    setWidth(*panel, 0.0f);
  }
  Animate(0.5f * GetCanvasWidth(), 0.0f, std::move(callback));
  _curtainsOpened = false;
}

void CurtainController::OpenCurtain(Callback callback, float delay) {
  if (_curtainsOpened) {
    if (callback) callback();
    return;
  }
  const float half = 0.5f * GetCanvasWidth();
  // The closed width is worked out again here, so curtains closed before the canvas changed size
  // still open from its present half.
  for (engine::RectTransform* panel : {leftCurtain.get(), rightCurtain.get()})
    if (panel) setWidth(*panel, half);
  Animate(0.0f, delay, std::move(callback));
  _curtainsOpened = true;
}

void CurtainController::Animate(float to, float delay, Callback callback) {
  // A move that starts while the other still runs ends that one first, so its caller still hears of it.
  _leftTween.Complete();
  _rightTween.Complete();
  auto widthTween = [this, to, delay](engine::RectTransform& panel) {
    return engine::TweenValue<float>(
               world(), [&panel] { return panel.sizeDelta.x; }, [&panel](float w) { setWidth(panel, w); }, to,
               curtainAnimDuration, &panel, panel.id())
        .SetDelay(delay);
  };
  if (rightCurtain) _rightTween = widthTween(*rightCurtain);
  if (leftCurtain) {
    _leftTween = widthTween(*leftCurtain);
    // Both tweens have the same delay and duration, so the end of the left one stands for both.
    // Hung on both, the callback would run twice.
    if (callback) _leftTween.OnComplete(std::move(callback));
  } else if (callback) {
    // Without a left panel there is nothing to wait for but the same time.
    _leftTween = engine::DelayedCall(world(), delay + curtainAnimDuration, std::move(callback), id());
  }
}

}  // namespace game
