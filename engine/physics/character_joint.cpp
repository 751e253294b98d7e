/*
 * Holds a rigid body to another one, or to a fixed place in the world, with a Bullet cone-twist
 * constraint. Enabling only registers the joint with the physics world; Build creates the
 * constraint once the bodies are in the world, and Release takes it out again. UpdateEnabled needs
 * a built constraint, since it uses it unchecked.
 */
#include "engine/physics/character_joint.h"

#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// A frame whose x is the twist axis and y the swing axis, as the cone-twist constraint expects.
btMatrix3x3 JointBasis(const glm::vec3& axis, const glm::vec3& swing) {
  const glm::vec3 x = glm::length(axis) > 0.0f ? glm::normalize(axis) : glm::vec3(0.0f, 1.0f, 0.0f);
  // Removes the part of swing along x: x (1, 0, 0) and swing (1, 1, 0) leave (0, 1, 0).
  glm::vec3 y = swing - x * glm::dot(swing, x);
  // A zero swing, or one parallel to the axis, leaves no direction. The replacement crosses x with
  // a world axis it is not close to, so the result can be normalised.
  if (glm::length(y) < 1.0e-4f)
    y = glm::abs(x.x) < 0.9f ? glm::cross(x, glm::vec3(1.0f, 0.0f, 0.0f))
                             : glm::cross(x, glm::vec3(0.0f, 1.0f, 0.0f));
  y = glm::normalize(y);
  const glm::vec3 z = glm::cross(x, y);
  // btMatrix3x3 takes its values row by row, so this order makes x, y and z the columns.
  return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

}  // namespace

CharacterJoint::CharacterJoint() = default;
CharacterJoint::~CharacterJoint() = default;

void CharacterJoint::Reflect(Reflector& r) {
  r.Field("connectedBody", connectedBody);
  r.Field("anchor", anchor);
  r.Field("axis", axis);
  r.Field("swingAxis", swingAxis);
  r.Field("swing1Limit", swing1Limit);
  r.Field("swing2Limit", swing2Limit);
  r.Field("twistLimit", twistLimit);
}

void CharacterJoint::OnEnable() {
  PhysicsOf(world()).AddJoint(*this);
  _registered = true;
}

void CharacterJoint::OnDisable() {
  if (!_registered) return;
  _registered = false;
  // Looks the service up and copes with null, as there may be no physics world left to leave.
  if (auto* physics = world().FindService<PhysicsWorld>()) physics->RemoveJoint(*this);
}

// Gives 0 for -5 and 180 for 200; NaN fails both comparisons and also ends as 180.
float CharacterJoint::ClampLimit(float degrees, const char* field) {
  if (degrees >= 0.0f && degrees <= 180.0f) return degrees;
  const float clamped = degrees < 0.0f ? 0.0f : 180.0f;
  LogWarning("PHYSICS", std::string("CharacterJoint ") + field + " " + std::to_string(degrees) +
                            " is outside 0..180 degrees; using " + std::to_string(clamped));
  return clamped;
}

bool CharacterJoint::Build(PhysicsWorld& physics) {
  Rigidbody* body = GetComponent<Rigidbody>();
  Rigidbody* other = connectedBody.get();
  // A nonzero id index means a connected body was named, so the joint waits for it. An unset
  // reference instead means joining to the world.
  if (!body || !body->inWorld() || (connectedBody.id().index != 0 && (!other || !other->inWorld())))
    return false;
  // The clamped values are written back, so a later Build does not warn about them again.
  swing1Limit = ClampLimit(swing1Limit, "swing1Limit");
  swing2Limit = ClampLimit(swing2Limit, "swing2Limit");
  twistLimit = ClampLimit(twistLimit, "twistLimit");

  // The joint frame in the world, then as each body sees it.
  const btTransform world(JointBasis(transform().rotation() * axis, transform().rotation() * swingAxis),
                          ToBullet(transform().TransformPoint(anchor)));
  // Both bodies get the same world frame in their own coordinates, so the pose at build time is
  // the joint's rest pose.
  const btTransform inBody = body->bulletBody()->getWorldTransform().inverse() * world;
  if (other) {
    const btTransform inOther = other->bulletBody()->getWorldTransform().inverse() * world;
    _constraint =
        std::make_unique<btConeTwistConstraint>(*body->bulletBody(), *other->bulletBody(), inBody, inOther);
  } else {
    _constraint = std::make_unique<btConeTwistConstraint>(*body->bulletBody(), inBody);
  }
  // Bullet's swing span 1 turns around the frame's z, span 2 around its y.
  _constraint->setLimit(glm::radians(swing2Limit), glm::radians(swing1Limit), glm::radians(twistLimit));
  // The true turns off collisions between the two joined bodies.
  physics.bullet().addConstraint(_constraint.get(), true);
  // Remembers what was really joined, since connectedBody may be changed after the build.
  _builtBody = body;
  _builtConnected = other;
  UpdateEnabled();
  return true;
}

void CharacterJoint::Release(PhysicsWorld& physics) {
  if (!_constraint) return;
  // Bullet keeps a raw pointer to the constraint, so it must be removed before it is destroyed.
  physics.bullet().removeConstraint(_constraint.get());
  _constraint.reset();
  _builtBody.Reset();
  _builtConnected.Reset();
}

void CharacterJoint::UpdateEnabled() {
  const Rigidbody* a = _builtBody.get();
  const Rigidbody* b = _builtConnected.get();
  // One dynamic end is enough to keep the constraint on. With both ends kinematic, or one
  // kinematic and no other, there is nothing it could move.
  const bool holds = (a && !a->isKinematic()) || (b && !b->isKinematic());
  if (_constraint->isEnabled() != holds) _constraint->setEnabled(holds);
}

bool CharacterJoint::Joins(const Rigidbody& body) const {
  return _constraint && (_builtBody == &body || _builtConnected == &body);
}

}  // namespace engine
