#pragma once
// Collision: what OnCollisionEnter and OnCollisionExit tell one side of a
// contact about the other side. The pointers are valid for the call only;
// keep a Ref if the other object matters later.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
  glm::vec3 point{0.0f};    // m, world space, on the other collider's surface
  glm::vec3 normal{0.0f};   // unit, points out of the other collider toward this one
  float separation = 0.0f;  // m, negative while the shapes overlap
};

struct Collision {
  Collider* collider = nullptr;        // the other collider (never null)
  Rigidbody* rigidbody = nullptr;      // the body it moves with, nullptr for static geometry
  glm::vec3 relativeVelocity{0.0f};    // m/s, the other body's velocity minus this one's, before the step
  std::vector<ContactPoint> contacts;  // empty on exit

  GameObject& gameObject() const;  // the other collider's object (for CompareTag)
};

}  // namespace engine
