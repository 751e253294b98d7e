/*
 * Places, captions and animates the tutorial's hand. The SetActive that takes a position moves the
 * hand and its caption, then calls the virtual form, which switches the objects and has Tap start
 * or stop the looping tweens. Initialize subscribes to the win event, and OnDestroy removes that
 * listener by its kept id.
 */
#include "game/ui/tutorial_ui_controller.h"

#include "engine/data/reflector.h"
#include "engine/tween/tweens.h"
#include "game/core/game_controller.h"

namespace game {

void TutorialUIController::Reflect(engine::Reflector& r) {
  UIElement::Reflect(r);
  r.Field("TapTutorial", TapTutorial);
  r.Field("captionBox", captionBox);
  r.Field("caption", caption);
  r.Field("press", press);
  r.Field("ripple", ripple);
  r.Field("tapPeriod", tapPeriod);
  r.Field("pressedScale", pressedScale);
  r.Field("rippleScale", rippleScale);
  r.Field("captionOffset", captionOffset);
}

void TutorialUIController::Initialize() {
  UIElement::Initialize();
  // The base call fills GameController, so it comes first. This line runs again on each call while
  // _onWin keeps a single id, so Initialize is meant to be called once.
  if (GameController) _onWin = Listen(GameController->OnGameWin, [this] { Deactivate(); });
}

void TutorialUIController::SetActive(bool activate) {
  if (TapTutorial) TapTutorial->gameObject().SetActive(activate);
  UIElement::SetActive(activate);
  Tap(activate);
}

void TutorialUIController::SetActive(bool active, glm::vec2 position) {
  if (TapTutorial) TapTutorial->SetAnchoredPosition(position);
  // With the default offset of 420, a fingertip at y = -300 puts the caption at y = 120.
  if (captionBox) captionBox->SetAnchoredPosition({0.0f, position.y + captionOffset});
  SetActive(active);
}

void TutorialUIController::SetCaption(std::string_view text) {
  if (caption) caption->SetText(text);
}

// One tap a period: the art dips over the first half and rises over the second, while the ring spreads
// and fades over the whole of it.
void TutorialUIController::Tap(bool on) {
  // The tweens loop without end, so the old ones are killed before new ones start; showing the
  // hand twice restarts the tap instead of stacking it.
  _press.Kill();
  _rippleGrow.Kill();
  _rippleFade.Kill();
  // A killed tween leaves the art at whatever scale it had reached; back at 1, the next dip starts
  // from full size.
  if (press) press->transform().SetLocalScale(glm::vec3(1.0f));
  if (!on || tapPeriod <= 0.0f) return;
  // One Yoyo leg takes half a period, so down and up fill one tap: 0.4 s each way at the default
  // 0.8 s.
  if (press)
    _press =
        engine::TweenScale(press->transform(), glm::vec3(pressedScale, pressedScale, 1.0f), 0.5f * tapPeriod)
            .SetEase(engine::EaseKind::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetRealTime();
  if (!ripple) return;
  engine::Transform& ring = ripple->transform();
  // The ring grows from this scale, so it is set before the tween is made.
  ring.SetLocalScale(glm::vec3(0.4f, 0.4f, 1.0f));
  ripple->SetAlpha(1.0f);
  _rippleGrow = engine::TweenScale(ring, glm::vec3(rippleScale, rippleScale, 1.0f), tapPeriod)
                    .SetEase(engine::EaseKind::OutQuad)
                    .SetLoops(-1, engine::LoopType::Restart)
                    .SetRealTime();
  _rippleFade = engine::TweenFloat(
                    world(), 1.0f, 0.0f, tapPeriod,
                    [image = ripple](float a) {
                      // The lambda holds its own Ref and tests it at each step, since the image
                      // may go while the fade still loops.
                      if (image) image->SetAlpha(a);
                    },
                    id())
                    .SetEase(engine::EaseKind::InQuad)
                    .SetLoops(-1, engine::LoopType::Restart)
                    .SetRealTime();
}

void TutorialUIController::OnDestroy() {
  if (GameController) GameController->OnGameWin.Remove(_onWin);
}

}  // namespace game
