#pragma once
// Place: the authoring step shared by the box-like layouts (HollowBox,
// PoolController): puts one piece at a local position, turned `yawDegrees`
// about local y, with a local scale (without `setPosition` its position stays).
// An empty reference is skipped.
#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

inline void Place(const engine::Ref<engine::GameObject>& piece, const glm::vec3& position, float yawDegrees,
                  const glm::vec3& scale, bool setPosition = true) {
  if (!piece) return;
  engine::Transform& t = piece->transform();
  if (setPosition) t.SetLocalPosition(position);
  t.SetLocalRotation(engine::QuatFromEulerDegrees({0.0f, yawDegrees, 0.0f}));
  t.SetLocalScale(scale);
}

}  // namespace game
