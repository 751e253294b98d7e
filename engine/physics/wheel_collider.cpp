/*
 * Turns motor and brake torque into one force on the car's body, applied where a ray cast down
 * from the wheel meets the ground. FixedUpdate clears the grounded flag first and sets it again
 * only on a hit. Without a usable body or ground the wheel therefore reads as ungrounded and the
 * contact point keeps its old value.
 */
#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

void WheelCollider::Reflect(Reflector& r) {
  r.Field("radius", radius);
  r.Field("motorTorque", motorTorque);
  r.Field("brakeTorque", brakeTorque);
}

void WheelCollider::FixedUpdate() {
  _grounded = false;
  Rigidbody* body = gameObject().GetComponentInParent<Rigidbody>();
  // Written as a negation so that a NaN radius is turned away too; the torques are divided by it
  // below.
  if (!body || !body->inWorld() || body->isKinematic() || !(radius > 0.0f)) return;
  RaycastHit hit;
  if (!PhysicsOf(world()).Raycast(transform().position(), -transform().up(), radius, &hit, body)) return;
  _grounded = true;
  _contact = hit.point;

  // Drive along the ground, not into it.
  glm::vec3 forward = transform().forward();
  forward -= hit.normal * glm::dot(forward, hit.normal);
  // A wheel whose forward runs along the ground's normal has no tangent left to normalize.
  if (glm::dot(forward, forward) < 1.0e-8f) return;
  forward = glm::normalize(forward);
  float push = motorTorque / radius;
  if (brakeTorque > 0.0f) {
    // Together the body's wheels may at most stop the rolling within this step, never reverse it.
    const float rolling = glm::dot(body->velocity(), forward);
    const auto wheels =
        static_cast<float>(body->gameObject().GetComponentsInChildren<WheelCollider>().size());
    // The force that stops the body in one step, split among its wheels: 1000 kg at 2 m/s with a
    // 0.02 s step and 4 wheels gives 25000 N each.
    const float stopping = body->mass() * std::abs(rolling) / world().time.fixedDeltaTime / wheels;
    push -= std::copysign(std::min(brakeTorque / radius, stopping), rolling);
  }
  if (push != 0.0f) body->AddForceAtPosition(forward * push, hit.point);
}

}  // namespace engine
