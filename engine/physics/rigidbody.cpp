/*
 * Gives one game object a Bullet rigid body, feeds it settings, forces and moves, and carries
 * poses both ways between Transform and simulation. Setting changes are stored first and reach
 * Bullet only while a body exists; otherwise they wait for Build. PushToBullet hands over what
 * game code moved before a step, and PullFromBullet writes the result back afterwards. The pose
 * remembered by the pull is how the next push tells an outside move from physics' own. Code that
 * asks what Bullet holds now reads _kinematicInBullet, which trails _isKinematic until
 * ApplyKinematic has run.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <cstring>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// Bullet reads a mass of exactly zero as immovable, so a dynamic body must keep some mass.
constexpr float kMinimumMass = 0.001f;         // kg
constexpr float kTeleportDistance = 1.0e-4f;   // m; below this a Transform change is rounding, not a move
constexpr float kTeleportAlignment = 1.0e-6f;  // 1 - |dot| of the rotations, the same for turning

// Equal to the bit, zeros' signs included: what decides that Bullet would be handed the same pose.
template <class T>
bool SameBits(const T& a, const T& b) {
  // Comparing bytes is stricter than ==: 0.0 and -0.0 differ here. A false mismatch only costs a
  // repeated write.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Distances are compared squared to save a root. The dot product is taken without its sign because
// q and -q are the same rotation; 1 - |dot| is about angle²/8, so the limit is near 0.0028 rad, or
// 0.16 degrees.
bool Differs(const glm::vec3& p0, const glm::quat& r0, const glm::vec3& p1, const glm::quat& r1) {
  const glm::vec3 d = p0 - p1;
  return glm::dot(d, d) > kTeleportDistance * kTeleportDistance ||
         1.0f - std::abs(glm::dot(r0, r1)) > kTeleportAlignment;
}

// Bullet scales velocity by (1 - damping)^dt, so this value makes the decay exp(-perSecond * dt).
// For 0.05 it returns about 0.0488, leaving 95.1% of the speed after one second. Negative input
// counts as no drag.
float DampingOf(float perSecond) {
  return 1.0f - std::exp(-std::max(0.0f, perSecond));
}

// Bullet multiplies motion by this per axis: a frozen axis gets 0, a free one 1.
btVector3 Factor(bool x, bool y, bool z) {
  return {x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f};
}

}  // namespace

void RigidbodyConstraints::Reflect(Reflector& r) {
  r.Field("freezePositionX", freezePositionX);
  r.Field("freezePositionY", freezePositionY);
  r.Field("freezePositionZ", freezePositionZ);
  r.Field("freezeRotationX", freezeRotationX);
  r.Field("freezeRotationY", freezeRotationY);
  r.Field("freezeRotationZ", freezeRotationZ);
}

// The inputs and results of a kinematic save that found no movement. SaveKinematicState compares
// them bit for bit with the body to decide whether saving again would change anything.
struct Rigidbody::StillState {
  btScalar dt = 0.0f;
  btTransform pose;
  btVector3 linear, angular;
};

// Defined here because the unique_ptr members need the complete StillState and Bullet types to
// delete them.
Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::Reflect(Reflector& r) {
  r.Field("mass", _mass);
  r.Field("isKinematic", _isKinematic);
  r.Field("useGravity", _useGravity);
  r.Field("drag", _drag);
  r.Field("angularDrag", _angularDrag);
  r.Field("constraints", _constraints);
  // The mass is clamped first because both calls below pass it on to Bullet. ApplySettings still
  // has to run, as ApplyKinematic returns early when the kind has not changed.
  if (r.mode() == Reflector::Mode::Read && _body) {  // an edit of a live body
    ClampedMass();
    ApplyKinematic();
    ApplySettings();
  }
}

void Rigidbody::OnEnable() {
  PhysicsOf(world()).AddBody(*this);
}

void Rigidbody::OnDisable() {
  // _physics is set by Build and cleared by Release, so a body that was never built, or is already
  // released, has nothing to leave.
  if (_physics) _physics->RemoveBody(*this);
}

// --- Settings ---------------------------------------------------------------

float Rigidbody::ClampedMass() {
  // Written as a negation so that NaN is caught along with zero and negative masses.
  if (!(_mass > 0.0f)) {
    LogWarning("PHYSICS", "Rigidbody mass " + std::to_string(_mass) + " kg is not positive; using " +
                              std::to_string(kMinimumMass) + " kg");
    // Stored back, so mass() reports the value in use and the next check does not warn again.
    _mass = kMinimumMass;
  }
  return _mass;
}

void Rigidbody::SetMass(float kg) {
  _mass = kg;
  ClampedMass();
  if (_body) ApplyMassProps();
}

void Rigidbody::SetKinematic(bool kinematic) {
  _isKinematic = kinematic;
  if (_body) ApplyKinematic();
}

void Rigidbody::SetUseGravity(bool use) {
  _useGravity = use;
  if (_body) ApplySettings();
}

void Rigidbody::SetDrag(float perSecond) {
  _drag = perSecond;
  if (_body) ApplySettings();
}

void Rigidbody::SetAngularDrag(float perSecond) {
  _angularDrag = perSecond;
  if (_body) ApplySettings();
}

void Rigidbody::SetConstraints(const RigidbodyConstraints& constraints) {
  _constraints = constraints;
  if (_body) ApplySettings();
}

void Rigidbody::ApplySettings() {
  _body->setDamping(DampingOf(_drag), DampingOf(_angularDrag));
  const RigidbodyConstraints& c = _constraints;
  _body->setLinearFactor(Factor(c.freezePositionX, c.freezePositionY, c.freezePositionZ));
  _body->setAngularFactor(Factor(c.freezeRotationX, c.freezeRotationY, c.freezeRotationZ));
  // With this flag set, Bullet does not hand the world's gravity to the body, neither when it is
  // added nor when the world's gravity changes.
  _body->setFlags(_useGravity ? _body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                              : _body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  ApplyMassProps();
  // Must follow ApplyMassProps: Bullet turns this acceleration into a force using the mass it
  // holds at that moment.
  _body->setGravity(_useGravity ? ToBullet(_physics->gravity()) : btVector3(0.0f, 0.0f, 0.0f));
}

// Recomputes inertia from the current mass and child shapes. A kinematic body gets zero mass, so
// contacts cannot push it. With no shapes the inertia stays zero, which Bullet takes as unable to
// turn.
void Rigidbody::ApplyMassProps() {
  if (_kinematicInBullet) {
    _body->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
  } else {
    // One shape: its own inertia moved to the body's origin; several: Bullet's box estimate of the compound.
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    // The parallel axis rule, diagonal terms only: 2 kg centred at (0, 1, 0) adds (2, 0, 2) to the
    // shape's own inertia, since an offset along y makes turning around x and z harder.
    if (_compound->getNumChildShapes() == 1) {
      _compound->getChildShape(0)->calculateLocalInertia(_mass, inertia);
      const btVector3 d = _compound->getChildTransform(0).getOrigin();
      inertia += _mass * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                   d.x() * d.x() + d.y() * d.y());
    } else if (_compound->getNumChildShapes() > 1) {
      _compound->calculateLocalInertia(_mass, inertia);
    }
    _body->setMassProps(_mass, inertia);
  }
  _body->updateInertiaTensor();
}

void Rigidbody::ApplyKinematic() {
  // Compares with what Bullet has, so setting the same kind twice costs nothing and does not
  // disturb contacts.
  if (_kinematicInBullet == _isKinematic) return;
  // Flipping flags on a body inside the world leaves it filtered as static or frozen:
  // it has to leave, change, and come back.
  const btVector3 carried = _body->getLinearVelocity();
  // Both velocities are read before anything changes; for a kinematic body they come from its last
  // move, which a released ragdoll part carries on with.
  const btVector3 carriedTurn = _body->getAngularVelocity();
  // The Transform may have moved since the last push. The motion state is read back below as the
  // starting pose, so it has to be brought up to date first.
  if (_kinematicInBullet)  // a kinematic body's true place is its Transform
    SetMotionPose(ToBullet(transform().position(), transform().rotation()));
  RemoveFromBullet();
  // Set between leaving and returning, because ApplyMassProps and AddToBullet choose mass and
  // collision filter by it.
  _kinematicInBullet = _isKinematic;
  _kinematicPosePushed = false;
  const int flags = _body->getCollisionFlags();
  _body->setCollisionFlags(_isKinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                                        : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  ApplyMassProps();
  // Forced, because a plain setActivationState is ignored once the state is DISABLE_DEACTIVATION,
  // and a released body could then never sleep.
  _body->forceActivationState(_isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  _body->setDeactivationTime(0.0f);
  btTransform pose;
  _motion->getWorldTransform(pose);
  _body->setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from the interpolation pose to the new one; a stale
  // pose here would show up as a sudden speed.
  _body->setInterpolationWorldTransform(pose);
  _body->setLinearVelocity(_isKinematic ? btVector3(0.0f, 0.0f, 0.0f) : carried);
  _body->setAngularVelocity(_isKinematic ? btVector3(0.0f, 0.0f, 0.0f) : carriedTurn);
  _body->setInterpolationLinearVelocity(_body->getLinearVelocity());
  _body->setInterpolationAngularVelocity(_body->getAngularVelocity());
  // Remembered as already written, so the next PushToBullet does not take the switch for a move by
  // game code.
  _writtenPosition = FromBullet(pose.getOrigin());
  _writtenRotation = FromBullet(pose.getRotation());
  AddToBullet();
  // Called last, when the body is back in the world with its new mass, since joints depend on its
  // kind.
  _physics->BodySwitchedKind();
}

// --- Motion -----------------------------------------------------------------

glm::vec3 Rigidbody::velocity() const {
  return _body ? FromBullet(_body->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& metresPerSecond) {
  // Kept even without a body, so that Build can start a dynamic body with it.
  _velocity = metresPerSecond;
  if (!_body || _kinematicInBullet) return;
  // Removes the frozen axes: (3, 4, 5) with Y frozen becomes (3, 0, 5).
  _body->setLinearVelocity(ToBullet(metresPerSecond) * _body->getLinearFactor());
  _body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
  return _body ? FromBullet(_body->getAngularVelocity()) : glm::vec3(0.0f);
}

// Unlike SetVelocity, this stores nothing: without a dynamic body the call has no effect.
void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
  if (!_body || _kinematicInBullet) return;
  _body->setAngularVelocity(ToBullet(radiansPerSecond) * _body->getAngularFactor());
  _body->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (!_body || _kinematicInBullet) return;  // kinematic bodies go where they are told
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      _body->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by mass again, so the mass cancels: 10 m/s² on 2 kg is applied as 20 N and
      // yields 10 m/s².
      _body->applyCentralForce(f * _mass);
      break;
    case ForceMode::Impulse:
      _body->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      _body->applyCentralImpulse(f * _mass);
      break;
  }
  // A sleeping body is not simulated, so the force would have no effect without waking it.
  _body->activate(true);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
  if (!_body || _kinematicInBullet) return;
  const btVector3 f = ToBullet(force);
  // Bullet wants the point relative to the centre of mass, in world axes. A force pointing
  // straight along this arm causes no turning.
  const btVector3 arm = ToBullet(worldPoint) - _body->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      _body->applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      _body->applyForce(f * _mass, arm);
      break;
    case ForceMode::Impulse:
      _body->applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      _body->applyImpulse(f * _mass, arm);
      break;
  }
  _body->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (!_body || _kinematicInBullet) return;
  const btVector3 t = ToBullet(torque);
  switch (mode) {
    case ForceMode::Force:
      _body->applyTorque(t);
      break;
    case ForceMode::Impulse:
      _body->applyTorqueImpulse(t);
      break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
      // The body's own inertia turns the wanted change into a torque; a locked axis (zero inverse) takes
      // none.
      const btVector3 inv = _body->getInvInertiaDiagLocal();
      const btVector3 inertia(inv.x() > 0.0f ? 1.0f / inv.x() : 0.0f, inv.y() > 0.0f ? 1.0f / inv.y() : 0.0f,
                              inv.z() > 0.0f ? 1.0f / inv.z() : 0.0f);
      const btMatrix3x3& basis = _body->getWorldTransform().getBasis();
      // The inertia is diagonal only in the body's own axes, so the wanted change is turned into
      // them, scaled, and turned back. Unrotated, with inverse inertia 2.5 around y, a wanted 2
      // rad/s² becomes a torque of 2 * 0.4 = 0.8, which Bullet multiplies by 2.5 to get 2.
      const btVector3 scaled = basis * (inertia * (basis.transpose() * t));
      if (mode == ForceMode::Acceleration)
        _body->applyTorque(scaled);
      else
        _body->applyTorqueImpulse(scaled);
      break;
    }
  }
  _body->activate(true);
}

// Only stores the target; PushToBullet applies and clears it. Until then position() returns the
// old pose, and a second call replaces the first.
void Rigidbody::MovePosition(const glm::vec3& worldPosition) {
  _movePosition = worldPosition;
}
void Rigidbody::MoveRotation(const glm::quat& worldRotation) {
  _moveRotation = glm::normalize(worldRotation);
}

glm::vec3 Rigidbody::position() const {
  return _body ? FromBullet(_body->getWorldTransform().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
  return _body ? FromBullet(_body->getWorldTransform().getRotation()) : transform().rotation();
}

// --- Sleeping ---------------------------------------------------------------

bool Rigidbody::IsSleeping() const {
  return _body && _body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (_body) _body->activate(true);
}

void Rigidbody::Sleep() {
  if (!_body || _kinematicInBullet) return;
  // Cleared first, so that the body does not resume its old motion when something wakes it.
  _body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
  _body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  _body->setActivationState(ISLAND_SLEEPING);
}

// --- Bullet side --------------------------------------------------------------

Collider* Rigidbody::ColliderAtChild(int child) const {
  // When RebuildShape used a single shape directly, there is no compound and Bullet's index is not
  // a child number. An index out of range therefore falls back to the first collider.
  if (_shapeColliders.empty()) return nullptr;
  const bool valid = child >= 0 && child < static_cast<int>(_shapeColliders.size());
  return _shapeColliders[valid ? static_cast<std::size_t>(child) : 0].get();
}

// Starts with an empty compound, which RebuildShape fills later. _physics comes first because
// ApplySettings reads gravity through it, and AddToBullet comes last because the filter and flags
// must be settled before the body enters the world.
void Rigidbody::Build(PhysicsWorld& physics) {
  _physics = &physics;
  ClampedMass();
  _compound = std::make_unique<btCompoundShape>(false);
  const glm::vec3 p = transform().position();
  const glm::quat r = transform().rotation();
  _motion = std::make_unique<btDefaultMotionState>(ToBullet(p, r));
  btRigidBody::btRigidBodyConstructionInfo info(_mass, _motion.get(), _compound.get());
  _body = std::make_unique<btRigidBody>(info);
  // Made with the body, so that standing still for the first time mid-race allocates nothing.
  if (!_still) _still = std::make_unique<StillState>();
  // Leads from a Bullet object back to this component.
  _body->setUserPointer(this);
  _body->setUserIndex(kOwnedByBody);
  _writtenPosition = p;
  _writtenRotation = r;
  _kinematicInBullet = _isKinematic;
  _kinematicPosePushed = false;
  if (_isKinematic) {
    _body->setCollisionFlags(_body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    _body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    _body->setLinearVelocity(ToBullet(_velocity));
  }
  ApplySettings();
  AddToBullet();
}

// Requires a built body. The linear velocity is saved before the body goes, so enabling it again
// resumes the motion; the turning is not kept.
void Rigidbody::Release() {
  if (_inWorld) RemoveFromBullet();
  _stillValid = false;
  _velocity = FromBullet(_body->getLinearVelocity());
  // The body holds raw pointers to the motion state and the shape, so it is freed before them.
  _body.reset();
  _motion.reset();
  _compound.reset();
  _shapeColliders.clear();
  _physics = nullptr;
}

void Rigidbody::AddToBullet() {
  // Kinematic bodies meet dynamic bodies and triggers only: never static geometry or each other.
  const int group =
      _kinematicInBullet ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter;
  // Bullet pairs two objects only if each one's mask accepts the other's group. Dynamic bodies
  // accept everything, so this narrower mask decides what a kinematic body meets.
  const int mask = _kinematicInBullet ? btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::SensorTrigger
                                      : btBroadphaseProxy::AllFilter;
  _physics->bullet().addRigidBody(_body.get(), group, mask);
  // Set again after each return to the world, because setMassProps may have changed the mass that
  // the stored gravity force was computed from.
  _body->setGravity(_useGravity ? ToBullet(_physics->gravity()) : btVector3(0.0f, 0.0f, 0.0f));
  _inWorld = true;
}

void Rigidbody::RemoveFromBullet() {
  _physics->bullet().removeRigidBody(_body.get());
  _inWorld = false;
}

void Rigidbody::RebuildShape() {
  if (!_body) return;
  // Changing the shape inside the world would leave contacts cached against the old one, so the
  // body steps out. One that was already outside stays outside.
  const bool wasIn = _inWorld;
  if (wasIn) RemoveFromBullet();
  while (_compound->getNumChildShapes() > 0)
    _compound->removeChildShapeByIndex(_compound->getNumChildShapes() - 1);
  _shapeColliders.clear();
  // Takes world poses into the body's frame: with the body unrotated at (10, 0, 0), a collider
  // centred at (10, 1, 0) becomes a child at (0, 1, 0).
  const btTransform toBody = ToBullet(transform().position(), transform().rotation()).inverse();
  for (Collider* c : _physics->CollidersOf(*this)) {
    _compound->addChildShape(toBody * ToBullet(c->worldCenter(), c->transform().rotation()),
                             c->bulletShape());
    // Filled in step with the compound's children, so a child index finds its collider here.
    _shapeColliders.emplace_back(c);
  }
  // A single centred shape goes in directly: Bullet's compound pairing costs more per contact.
  bool direct = false;
  if (_compound->getNumChildShapes() == 1) {
    const btTransform& local = _compound->getChildTransform(0);
    // Centred within a micrometre and practically unrotated; |w| is used because w near -1 is also
    // no rotation.
    direct = local.getOrigin().length2() < 1.0e-12f && std::abs(local.getRotation().w()) > 1.0f - 1.0e-6f;
  }
  // The compound keeps its child even when bypassed, so ApplyMassProps can still count it and read
  // its offset.
  _body->setCollisionShape(direct ? _compound->getChildShape(0) : _compound.get());
  ApplyMassProps();
  if (wasIn) AddToBullet();
}

void Rigidbody::PushToBullet() {
  // Taken before the solver changes it, so the speed going into a contact is still known after the
  // step.
  _velocityBeforeStep = FromBullet(_body->getLinearVelocity());
  glm::vec3 p = transform().position();
  glm::quat r = transform().rotation();
  const bool moved = _movePosition || _moveRotation;
  // Requested moves also go into the Transform, so both sides agree before the step. Position and
  // rotation are independent; whichever was not requested keeps the Transform's value.
  if (_movePosition) transform().SetPosition(p = *_movePosition);
  if (_moveRotation) transform().SetRotation(r = *_moveRotation);
  _movePosition.reset();
  _moveRotation.reset();
  if (_kinematicInBullet) {
    // Bullet derives the velocity of the move from the motion state. The same bits give the same pose,
    // so a body that has not moved keeps the one it has.
    if (_kinematicPosePushed && SameBits(p, _pushedPosition) && SameBits(r, _pushedRotation)) return;
    // Only the motion state is written here. Leaving the body's old pose in place is what lets
    // Bullet see a move: 0.1 m in a step of 0.02 s gives 5 m/s.
    SetMotionPose(ToBullet(p, r));
    _pushedPosition = p;
    _pushedRotation = r;
    _kinematicPosePushed = true;
    return;
  }
  // An explicit move teleports however small it is. A Transform change must exceed the tolerance:
  // 0.05 mm is ignored, 0.2 mm is taken.
  if (!moved && !Differs(p, r, _writtenPosition, _writtenRotation)) return;
  // Game code put a dynamic body somewhere: teleport it there, keeping its velocity.
  const btTransform pose = ToBullet(p, r);
  _body->setWorldTransform(pose);
  _body->setInterpolationWorldTransform(pose);
  // All three poses change together; an old one left behind could be interpolated from and written
  // back.
  SetMotionPose(pose);
  _body->activate(true);
  _writtenPosition = p;
  _writtenRotation = r;
}

void Rigidbody::SetMotionPose(const btTransform& pose) {
  _motion->setWorldTransform(pose);
  // The recorded standstill assumed an untouched motion state, so the next SaveKinematicState must
  // run in full.
  _stillValid = false;
}

void Rigidbody::SaveKinematicState(float dt) {
  // Bullet reads the pose from the motion state and derives the velocity from the pose it had before,
  // all in place: with the motion state untouched since a step that stood still, the same inputs are
  // there again (the solver may have rewritten a velocity, so those are compared too).
  if (_stillValid && dt == _still->dt && SameBits(_body->getWorldTransform(), _still->pose) &&
      SameBits(_body->getInterpolationWorldTransform(), _still->pose) &&
      SameBits(_body->getLinearVelocity(), _still->linear) &&
      SameBits(_body->getInterpolationLinearVelocity(), _still->linear) &&
      SameBits(_body->getAngularVelocity(), _still->angular) &&
      SameBits(_body->getInterpolationAngularVelocity(), _still->angular))
    return;
  // Copied first, because saveKinematicState overwrites it with the new pose.
  const btTransform before = _body->getInterpolationWorldTransform();
  _body->saveKinematicState(dt);
  // With dt zero Bullet does nothing, so there is no result to record. After a move, the first
  // step sees two different poses and records nothing, the second sees equal ones and records zero
  // velocity, and the third can skip.
  _stillValid = dt != 0.0f && SameBits(before, _body->getWorldTransform());
  if (!_stillValid) return;
  *_still = {dt, before, _body->getLinearVelocity(), _body->getAngularVelocity()};
}

bool Rigidbody::awakeDynamic() const {
  // A sleeping body has not moved, so its Transform needs no write; a kinematic one follows its
  // Transform instead.
  return _inWorld && !_kinematicInBullet && _body->isActive();
}

void Rigidbody::PullFromBullet() {
  const btTransform& pose = _body->getWorldTransform();
  // Remembered before writing the Transform. Reading it back through a parent may round slightly,
  // which the tolerance in Differs absorbs.
  _writtenPosition = FromBullet(pose.getOrigin());
  _writtenRotation = FromBullet(pose.getRotation());
  transform().SetPosition(_writtenPosition);
  transform().SetRotation(_writtenRotation);
}

}  // namespace engine
