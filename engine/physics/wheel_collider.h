#pragma once
// WheelCollider: a minimal driven wheel for an experimental wheel-driven car.
//
// No suspension and no shape of its own: the car's box collider carries the
// weight. Each fixed step it looks straight down (along the object's -y) for
// ground within `radius`; while touching, `motorTorque` pushes its Rigidbody
// (on this object or a parent) along the object's forward, tangent to the
// ground, at the contact patch, and `brakeTorque` opposes rolling without ever
// reversing it (the body's wheels share the stopping). Place it at the
// wheel's centre, its forward along the car's.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class WheelCollider final : public Component {
 public:
  // --- Configuration
  float radius = 0.35f;      // m, also how far below the centre the ground may be
  float motorTorque = 0.0f;  // N·m, positive drives forward
  float brakeTorque = 0.0f;  // N·m, opposes rolling

  // --- State
  bool isGrounded() const { return _grounded; }        // touched ground in the last step
  glm::vec3 contactPoint() const { return _contact; }  // m, world space, valid while grounded

  // --- Lifecycle
  void Reflect(Reflector& r) override;
  void FixedUpdate() override;

 private:
  bool _grounded = false;
  glm::vec3 _contact{0.0f};
};

}  // namespace engine
