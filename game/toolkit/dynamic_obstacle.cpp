/*
 * Moves an object along a line or around a centre by setting its position outright each frame.
 * Start captures the anchor points from where the object stands, so it must be placed before then;
 * Update derives every position from those anchors, and steps do not pile up as drift. The line
 * and the swing are functions of game time, while the spin adds to the angle frame by frame.
 */
#include "game/toolkit/dynamic_obstacle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/data/reflector.h"

namespace game {

void DynamicObstacle::Reflect(engine::Reflector& r) {
  r.Field("movementType", movementType);
  r.Field("reversed", reversed);
  r.Field("movementDistance", movementDistance);
  r.Field("movementSpeed", movementSpeed);
  r.Field("movementAxis", movementAxis);
  r.Field("movementSpace", movementSpace);
  r.Field("pingPong", pingPong);
  r.Field("orbitDirection", orbitDirection);
  r.Field("rotateAngle", rotateAngle);
  r.Field("orbitDistance", orbitDistance);
  r.Field("rotateSpeed", rotateSpeed);
  r.Field("lookAtOrbit", lookAtOrbit);
  r.Field("angle", angle);
}

void DynamicObstacle::Start() {
  const glm::vec3 position = transform().position();
  _orbitCenter = position + orbitDirection * orbitDistance;
  _initialPosition = position;
  // Unit length makes movementDistance the true path length. An axis near zero becomes exactly
  // zero, as normalizing it would give NaN, and the object then stays at its start.
  movementAxis = glm::length(movementAxis) < 0.00001f ? glm::vec3(0.0f) : glm::normalize(movementAxis);
  if (movementType == ObstacleMotion::Rotation) {
    // A swing starts at `angle`: the phase whose sine gives it (an angle beyond the swing takes its end).
    const float half = rotateAngle * 0.5f;
    _timeOffset = half != 0.0f ? std::asin(std::clamp(angle / half, -1.0f, 1.0f)) : 0.0f;
    if (reversed) _timeOffset -= std::numbers::pi_v<float>;
  }
}

void DynamicObstacle::Update() {
  const float t = world().time.time();
  engine::Transform& tr = transform();
  if (movementType == ObstacleMotion::Movement) {
    // In Self space the axis is turned by the current rotation every frame, so turning the object
    // also turns its path.
    const glm::vec3 d =
        movementSpace == MotionSpace::World ? movementAxis : tr.TransformDirection(movementAxis);
    // Maps the sine from -1..1 to 0..1. With a distance of 10, ratio 0 is 5 m along the axis, 0.5
    // the start and 1 is 5 m the other way.
    movementRatio = std::clamp((std::sin((_timeOffset + t) * movementSpeed) + 1.0f) * 0.5f, 0.0f, 1.0f);
    const glm::vec3 from = _initialPosition + d * movementDistance / 2.0f;
    const glm::vec3 to = _initialPosition - d * movementDistance / 2.0f;
    tr.SetPosition(from + (to - from) * movementRatio);
    return;
  }
  // The swing overwrites the angle, reaching half of rotateAngle to either side: 30 gives -15 to
  // 15.
  if (pingPong)
    angle = rotateAngle * std::sin((t + _timeOffset) * rotateSpeed) * 0.5f;
  else
    angle += world().time.deltaTime() * rotateSpeed * (reversed ? -1.0f : 1.0f);
  // At angle 0 this gives back the starting position. With direction (0, 1, 0) and distance 5,
  // angle 90 turns v to (-1, 0, 0) and puts the object 5 m to the +x side of the centre.
  const glm::vec3 v = glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f)) * orbitDirection;
  tr.SetPosition(_orbitCenter - v * orbitDistance);
  if (lookAtOrbit) {
    const glm::vec3 up = _orbitCenter - tr.position();
    // An object on its centre has no up direction to normalize, so it keeps its rotation.
    if (glm::length(up) > 0.00001f)
      tr.SetRotation(glm::quat(glm::vec3(0.0f, 1.0f, 0.0f), glm::normalize(up)));
  }
}

}  // namespace game
