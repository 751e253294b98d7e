/*
 * Stores the walk that Move or Stop asks for and applies it in FixedUpdate as body velocity and a
 * turn. The request stays until replaced, so a single Move keeps the character walking.
 */
#include "game/toolkit/arcade_idle/arcade_character_mover.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"

namespace game {

void ArcadeCharacterMover::Reflect(engine::Reflector& r) {
  r.Field("speed", speed);
  r.Field("turnSpeed", turnSpeed);
}

void ArcadeCharacterMover::Awake() {
  _body = GetComponent<engine::Rigidbody>();
  if (!_body) LogError("CONTENT", "ArcadeCharacterMover needs a Rigidbody");
}

void ArcadeCharacterMover::Move(glm::vec2 direction) {
  const float length = glm::length(direction);
  // Only shortens: (3, 4) becomes (0.6, 0.8), while (0.5, 0) stays and walks at half speed.
  if (length > 1.0f) direction /= length;
  _walk = glm::vec3(direction.x, 0.0f, direction.y) * speed;
}

void ArcadeCharacterMover::Stop() {
  _walk = glm::vec3(0.0f);
}

void ArcadeCharacterMover::FixedUpdate() {
  if (!_body) return;
  // The fall stays the body's own; only the walk on the ground is set.
  _body->SetVelocity({_walk.x, _body->velocity().y, _walk.z});
  // Without a walk there is no direction to face, so the last heading is kept.
  if (glm::dot(_walk, _walk) < 1e-6f) return;
  // Measured from +z towards +x: walking along +x gives 90 degrees.
  const float heading = glm::degrees(std::atan2(_walk.x, _walk.z));
  const glm::quat target = glm::angleAxis(glm::radians(heading), glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::quat now = transform().rotation();
  // A quaternion and its negative are the same rotation, hence abs; min keeps rounding from taking
  // acos out of its range.
  const float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(now, target)))));
  const float step = turnSpeed * world().time.deltaTime();
  // At 720 degrees per second a 0.02 s step turns 14.4 degrees, so a 90 degree turn advances by
  // 0.16 of the way. Snapping when the angle fits in the step also avoids dividing by a zero
  // angle.
  transform().SetRotation(angle <= step ? target : glm::slerp(now, target, step / angle));
}

}  // namespace game
