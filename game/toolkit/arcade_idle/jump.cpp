/*
 * Builds both jump tweens from one helper, which reads the start point when it is called and then
 * drives a parameter from 0 to 1 that places the transform on a parabola, in its parent's space or
 * in the world. A caller therefore has to set the parent and the starting position first, as
 * MoneyStack does.
 */
#include "game/toolkit/arcade_idle/jump.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace game {
namespace {

engine::Tween Jump(engine::Transform& transform, glm::vec3 to, float height, float duration, bool local) {
  const glm::vec3 from = local ? transform.localPosition() : transform.position();
  engine::Transform* moved = &transform;
  const auto place = [moved, from, to, height, local](float t) {
    // The arc term is 0 at both ends and largest at t = 0.5, where 4 * height * 0.25 is exactly
    // `height`; with a height of 3 the move is 2.25 above the line at t = 0.25.
    const glm::vec3 p = glm::mix(from, to, t) + glm::vec3(0.0f, 4.0f * height * t * (1.0f - t), 0.0f);
    local ? moved->SetLocalPosition(p) : moved->SetPosition(p);
  };
  // The transform is also the tween's target, which is what MoneyStack names when it kills the
  // tweens of an object it hands out.
  return engine::TweenFloat(transform.gameObject().world(), 0.0f, 1.0f, duration, place,
                            transform.gameObject().id())
      .SetTarget(&transform)
      .SetEase(engine::EaseKind::Linear);
}

}  // namespace

engine::Tween TweenJumpLocal(engine::Transform& transform, glm::vec3 to, float height, float duration) {
  return Jump(transform, to, height, duration, true);
}

engine::Tween TweenJump(engine::Transform& transform, glm::vec3 to, float height, float duration) {
  return Jump(transform, to, height, duration, false);
}

}  // namespace game
