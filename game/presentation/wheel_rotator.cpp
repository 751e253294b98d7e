/*
 * Turns its object by the distance moved since the last frame.
 */
#include "game/presentation/wheel_rotator.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/data/reflector.h"

namespace game {

void WheelRotator::Reflect(engine::Reflector& r) {
  r.Field("radius", radius);
}

void WheelRotator::Start() {
  _previousPosition = transform().position();
}

void WheelRotator::Update() {
  const glm::vec3 position = transform().position();
  const float distance = glm::length(position - _previousPosition);
  // Stored before the early return, so a radius that becomes positive later does not release a
  // backlog of distance.
  _previousPosition = position;
  if (radius <= 0.0f || distance <= 0.0f) return;
  const float degrees = distance / radius * 360.0f;
  engine::Transform& t = transform();
  // Multiplying on the right turns about the wheel's own x axis.
  t.SetLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f)));
}

}  // namespace game
