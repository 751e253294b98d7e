#pragma once
// Jump tweens: a move along a straight line with one arc of `height` metres
// on top of it, for things thrown from hand to hand (money onto a stack, into
// an area). Local moves follow the parent; world moves ignore it.
#include <glm/glm.hpp>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace game {

engine::Tween TweenJumpLocal(engine::Transform& transform, glm::vec3 to, float height, float duration);
engine::Tween TweenJump(engine::Transform& transform, glm::vec3 to, float height, float duration);

}  // namespace game
