/*
 * Copies a target's position and rotation onto the object each tick, either at once or by a
 * fraction of the remaining way. Awake records the offset that Tick may add to the target's
 * position. Without a target, both do nothing.
 */
#include "game/toolkit/target_follower.h"

#include "engine/data/reflector.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

namespace game {

void TargetFollower::Reflect(engine::Reflector& r) {
  r.Field("target", target);
  r.Field("followPosition", followPosition);
  r.Field("preserveOffset", preserveOffset);
  r.Field("followPositionWithLerp", followPositionWithLerp);
  r.Field("followPosX", followPosX);
  r.Field("followPosY", followPosY);
  r.Field("followPosZ", followPosZ);
  r.Field("followPositionLerpSpeed", followPositionLerpSpeed);
  r.Field("followRotation", followRotation);
  r.Field("followRotationWithLerp", followRotationWithLerp);
  r.Field("followRotationLerpSpeed", followRotationLerpSpeed);
  r.Field("updateMethod", updateMethod);
}

void TargetFollower::Awake() {
  // The offset is in world axes, so it does not turn with the target.
  if (target) followPositionOffset = transform().position() - target->transform().position();
}

void TargetFollower::Tick(float dt) {
  if (!target) return;
  engine::Transform& t = transform();
  const engine::Transform& aim = target->transform();
  if (followPosition) {
    const glm::vec3 own = t.position(), to = aim.position();
    const glm::bvec3 followed{followPosX, followPosY, followPosZ};
    // An axis that is not followed takes the object's own value as its goal, so easing leaves it
    // unchanged too.
    glm::vec3 goal;
    for (int i = 0; i < 3; ++i)
      goal[i] = followed[i] ? to[i] + (preserveOffset ? followPositionOffset[i] : 0.0f) : own[i];
    // A speed of 5 with dt = 0.02 covers a tenth of the remaining way; the clamp to 1 prevents
    // overshooting on long ticks. A speed of 0 means no movement.
    if (followPositionWithLerp)
      goal = own + (goal - own) * std::clamp(followPositionLerpSpeed * dt, 0.0f, 1.0f);
    t.SetPosition(goal);
  }
  if (followRotation) {
    if (followRotationWithLerp)
      t.SetRotation(glm::normalize(
          glm::slerp(t.rotation(), aim.rotation(), std::clamp(followRotationLerpSpeed * dt, 0.0f, 1.0f))));
    else
      t.SetRotation(aim.rotation());
  }
}

}  // namespace game
