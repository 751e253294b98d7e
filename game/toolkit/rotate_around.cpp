/*
 * Rotates an object each tick in one of two ways: orbiting a pivot by small added turns, or
 * swinging between limits by setting an absolute heading. Start settles the pivot, the limits and
 * the starting angle that Tick relies on.
 */
#include "game/toolkit/rotate_around.h"

#include "engine/data/reflector.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

namespace game {

void RotateAround::Reflect(engine::Reflector& r) {
  r.Field("_updateMethod", _updateMethod);
  r.Field("speed", speed);
  r.Field("axis", axis);
  r.Field("pivot", pivot);
  r.Field("space", space);
  r.Field("useLimits", useLimits);
  r.Field("limits", limits);
}

void RotateAround::Start() {
  // With itself as pivot, the object's offset from the centre is zero, so it spins in place.
  if (!pivot) pivot = engine::Ref<engine::GameObject>(&gameObject());
  if (space == MotionSpace::World) _realAxis = axis;
  limits.x = std::clamp(limits.x, 0.0f, 360.0f);
  if (limits.y < limits.x) limits.y = limits.x;
  if (useLimits) _angle = limits.x;
}

void RotateAround::Tick(float dt) {
  if (speed == 0.0f) return;
  engine::Transform& t = transform();
  if (space == MotionSpace::Self) _realAxis = t.TransformDirection(axis);
  if (useLimits) {
    const float step = speed * dt;
    if (_increasing) {
      _angle += step;
      // An overshoot is cut to the limit and the direction flips: with a limit of 180, 178 plus a
      // step of 5 becomes 180.
      if (_angle > limits.y) _angle = limits.y, _increasing = false;
    } else {
      _angle -= step;
      if (_angle < limits.x) _angle = limits.x, _increasing = true;
    }
    t.SetRotation(glm::angleAxis(glm::radians(_angle), glm::vec3(0.0f, 1.0f, 0.0f)));
    return;
  }
  // A zero axis cannot be normalised.
  if (glm::length(_realAxis) <= 0.0f) return;
  const glm::quat turn = glm::angleAxis(glm::radians(speed * dt), glm::normalize(_realAxis));
  const glm::vec3 centre = pivot ? pivot->transform().position() : t.position();
  t.SetPosition(centre + turn * (t.position() - centre));
  t.SetRotation(turn * t.rotation());
}

}  // namespace game
