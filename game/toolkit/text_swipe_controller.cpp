/*
 * Tweens a UI element between its home position, recorded in Awake, and a point beyond a canvas
 * edge. Swipe picks the start and end from `swipeIn` and the direction, with Beyond and HalfCanvas
 * working out the edge point at that moment, so a changed canvas size is picked up by the next
 * swipe. Awake must have run first, since it sets `_rectTransform`.
 */
#include "game/toolkit/text_swipe_controller.h"

#include <array>
#include <string>

#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"

namespace game {

void TextSwipeController::Reflect(engine::Reflector& r) {
  r.Field("swipeSpeed", swipeSpeed);
  r.Field("offset", offset);
  r.Field("swipeIn", swipeIn);
  r.Field("swipdeDirection", swipdeDirection);
  // The speed is later a divisor, so it must be above 0; the negated test also rejects NaN.
  if (r.mode() == engine::Reflector::Mode::Read && !(swipeSpeed > 0.0f)) {
    r.Error("swipeSpeed: " + std::to_string(swipeSpeed) + " must be above 0");
    swipeSpeed = 1.0f;
  }
}

void TextSwipeController::Awake() {
  _rectTransform = &engine::EnsureRectTransform(gameObject());
  _originalPosition = glm::vec3(_rectTransform->anchoredPosition(), 0.0f);
}

glm::vec2 TextSwipeController::HalfCanvas() const {
  glm::vec2 size = engine::ScreenOf(world()).size();
  if (engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>()) {
    canvas->FitTo(size);  // the canvas may not have laid out yet this frame
    size = canvas->rect().size();
  }
  // Rounded down to whole units: a size of 1080 x 1921 gives 540 x 960.
  return glm::floor(size / 2.0f);
}

// Changes one coordinate and keeps the other from home: with a half width of 540 and an offset of
// 10, Left gives x = -550.
glm::vec2 TextSwipeController::Beyond(SwipeDirections edge) const {
  const glm::vec2 half = HalfCanvas();
  glm::vec2 at(_originalPosition);
  switch (edge) {
    case SwipeDirections::Left:
      at.x = -half.x - offset;
      break;
    case SwipeDirections::Right:
      at.x = half.x + offset;
      break;
    case SwipeDirections::Up:
      at.y = half.y + offset;
      break;
    case SwipeDirections::Down:
      at.y = -half.y - offset;
      break;
  }
  return at;
}

void TextSwipeController::Swipe() {
  // Indexed by the enum's value, so the entries must follow the order Left, Right, Up, Down.
  static constexpr std::array kOpposite{SwipeDirections::Right, SwipeDirections::Left, SwipeDirections::Down,
                                        SwipeDirections::Up};
  const glm::vec2 home(_originalPosition);
  // Moving in a direction, an element enters over the opposite edge and leaves over its own.
  const glm::vec2 start = swipeIn ? Beyond(kOpposite[static_cast<std::size_t>(swipdeDirection)]) : home;
  const glm::vec2 end = swipeIn ? home : Beyond(swipdeDirection);
  engine::RectTransform& rect = *_rectTransform;
  // The tween is given only its end value, so the element has to stand at the start beforehand.
  rect.SetAnchoredPosition(start);
  engine::Tween tween = engine::TweenValue<glm::vec2>(
      world(), [&rect] { return rect.anchoredPosition(); },
      [&rect](glm::vec2 p) { rect.SetAnchoredPosition(p); }, end, 1.0f / swipeSpeed, &rect, id());
  if (!swipeIn)
    tween.OnComplete([this] {
      // Hidden before it is put back, so the jump home is not seen.
      gameObject().SetActive(false);
      ResetPosition();
    });
}

void TextSwipeController::SetAnchorPosition(glm::vec2 pos) {
  _rectTransform->SetAnchoredPosition(pos);
}

void TextSwipeController::ResetPosition() {
  SetAnchorPosition(glm::vec2(_originalPosition));
}

}  // namespace game
