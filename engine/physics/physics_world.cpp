#include "engine/physics/physics_world.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet_math.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// The closest solid hit, skipping triggers and one body's own colliders.
struct SolidRayCallback final : btCollisionWorld::ClosestRayResultCallback {
  SolidRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* skip)
      : ClosestRayResultCallback(from, to), ignore(skip) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == ignore || !object->hasContactResponse()) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  const btCollisionObject* ignore;
  int child = -1;
};

// Bullet's world, with the kinematic bodies' velocities saved through their Rigidbody, which skips the
// ones standing still (most of a level's kinematic objects, most of the time). The same bodies in the
// same order as Bullet's own loop.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void saveKinematicState(btScalar dt) override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
      if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
      if (body->getUserIndex() == kOwnedByBody)
        static_cast<Rigidbody*>(body->getUserPointer())->SaveKinematicState(dt);
      else
        body->saveKinematicState(dt);
    }
  }
};

int DepthOf(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
  return depth;
}

// Bullet's default pools hold 4096 contact manifolds and as many collision
// algorithms (about 4 MB, taken up front); a race keeps a few dozen at once.
// Past the pool Bullet takes more from the heap, so a busier world steps the same.
btDefaultCollisionConstructionInfo PoolSizes() {
  constexpr int kPooled = 512;
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPooled;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPooled;
  return info;
}

}  // namespace

PhysicsWorld& PhysicsOf(World& world) {
  if (auto* existing = world.FindService<PhysicsWorld>()) return *existing;
  return world.SetService(std::make_unique<PhysicsWorld>(world));
}

PhysicsWorld::PhysicsWorld(World& world)
    : _world(world),
      _config(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_config.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _ghostCallback(std::make_unique<btGhostPairCallback>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _dynamics(std::make_unique<DynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                _config.get())) {
  _broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(_ghostCallback.get());
  _dynamics->setGravity(ToBullet(_gravity));
  _world.AddSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
  _world.RemoveSystem(*this);
  // Components normally leave first (the World frees objects before services); free whatever is still in.
  for (CharacterJoint* joint : std::vector<CharacterJoint*>(_joints)) RemoveJoint(*joint);
  for (Rigidbody* body : std::vector<Rigidbody*>(_bodies)) RemoveBody(*body);
  for (Collider* collider : std::vector<Collider*>(_colliders)) RemoveCollider(*collider);
  _dynamics.reset();
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  _gravity = gravity;
  _dynamics->setGravity(ToBullet(gravity));
  // Bullet gives the new gravity only to awake bodies: a sleeping one would keep the old one even once
  // woken, and hang in the air until something touched it.
  for (Rigidbody* body : _bodies) {
    btRigidBody* bullet = body->bulletBody();
    bullet->setGravity(body->useGravity() ? ToBullet(gravity) : btVector3(0.0f, 0.0f, 0.0f));
    if (body->useGravity() && !body->isKinematic()) bullet->activate(true);
  }
}

// --- Registration ---------------------------------------------------------------

Rigidbody* PhysicsWorld::OwnerBodyOf(const Collider& collider) const {
  for (const Transform* t = &collider.transform(); t; t = t->parent())
    for (Rigidbody* body : t->gameObject().GetComponents<Rigidbody>())
      if (body->bulletBody()) return body;
  return nullptr;
}

std::vector<Collider*> PhysicsWorld::CollidersOf(const Rigidbody& body) const {
  std::vector<Collider*> out;
  for (Collider* c : _colliders)
    if (c->attachedRigidbody() == &body && !c->bulletObject()) out.push_back(c);
  return out;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  body.Build(*this);
  _bodies.push_back(&body);
  _jointsStale = true;  // a joint waiting for this body can be built now
  // Colliders below that were static, or carried by a body further up, now ride this one.
  for (Collider* c : std::vector<Collider*>(_colliders)) {
    if (c->attachedRigidbody() == &body || OwnerBodyOf(*c) != &body) continue;
    RemoveCollider(*c);
    AddCollider(*c);
  }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  TearDownJointsOf(body);
  std::erase(_bodies, &body);
  body.Release();
  // Its colliders fall back to the next body up, or become static.
  for (Collider* c : std::vector<Collider*>(_colliders)) {
    if (c->attachedRigidbody() != &body) continue;
    RemoveCollider(*c);
    AddCollider(*c);
  }
}

void PhysicsWorld::AddCollider(Collider& collider) {
  Rigidbody* owner = OwnerBodyOf(collider);
  collider.Build(owner);
  _colliders.push_back(&collider);
  if (btCollisionObject* object = collider.bulletObject()) {
    // Static geometry meets dynamic bodies and triggers; a static trigger waits for bodies, a carried one
    // also senses static geometry.
    using P = btBroadphaseProxy;
    const bool trigger = collider.isTrigger;
    const int group = trigger ? P::SensorTrigger : P::StaticFilter;
    const int mask = !trigger ? P::DefaultFilter | P::SensorTrigger
                     : owner  ? P::DefaultFilter | P::KinematicFilter | P::StaticFilter
                              : P::DefaultFilter | P::KinematicFilter;
    _dynamics->addCollisionObject(object, group, mask);
  } else if (owner) {
    owner->RebuildShape();
  }
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  std::erase(_colliders, &collider);
  if (btCollisionObject* object = collider.bulletObject()) {
    _dynamics->removeCollisionObject(object);
  } else if (Rigidbody* owner = collider.attachedRigidbody()) {
    owner->RebuildShape();  // before the shape it still holds is freed
  }
  collider.Release();
}

void PhysicsWorld::AddJoint(CharacterJoint& joint) {
  _joints.push_back(&joint);
  _jointsStale = true;
}

void PhysicsWorld::BodySwitchedKind() {
  _jointsStale = true;
}

void PhysicsWorld::RemoveJoint(CharacterJoint& joint) {
  joint.Release(*this);
  std::erase(_joints, &joint);
}

void PhysicsWorld::TearDownJointsOf(const Rigidbody& body) {
  for (CharacterJoint* joint : _joints)
    if (joint->Joins(body)) {
      joint->Release(*this);
      _jointsStale = true;  // built again once both its bodies are back
    }
}

// --- The step -------------------------------------------------------------------

void PhysicsWorld::OnPhysicsStep(float dt) {
  Push();
  _dynamics->stepSimulation(dt, 0, dt);  // exactly one step: the World does the accumulating
  ++_stepCount;
  Pull();
  _contacts.Update(*_dynamics, _colliders);
}

void PhysicsWorld::Push() {
  for (Collider* c : _colliders) c->FollowTransform();
  for (Rigidbody* body : _bodies) body->PushToBullet();
  UpdateJoints();
}

void PhysicsWorld::UpdateJoints() {
  // A joint changes only when a body comes, goes or switches between kinematic and dynamic; in between
  // (nearly every step) there is nothing to look at.
  if (!_jointsStale) return;
  _jointsStale = false;
  for (CharacterJoint* joint : _joints) {
    if (joint->isBuilt())
      joint->UpdateEnabled();
    else if (!joint->Build(*this))
      _jointsStale = true;  // an end is not in the simulation yet: tried again next step
  }
}

void PhysicsWorld::Pull() {
  // Parents first: writing a parent's pose moves its children, which then write their own.
  // Within a depth, in the bodies' order: a sort by (depth, place) does what a stable sort would,
  // without a scratch buffer every step.
  _pullOrder.clear();
  for (std::size_t i = 0; i < _bodies.size(); ++i)
    if (_bodies[i]->awakeDynamic()) _pullOrder.emplace_back(DepthOf(_bodies[i]->transform()), i, _bodies[i]);
  std::sort(_pullOrder.begin(), _pullOrder.end());
  for (const auto& [depth, place, body] : _pullOrder) body->PullFromBullet();
}

// --- Queries --------------------------------------------------------------------

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit* hit, const Rigidbody* ignore) const {
  const float length = glm::length(direction);
  if (length <= 0.0f || maxDistance <= 0.0f) return false;
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + direction / length * maxDistance);
  SolidRayCallback result(from, to, ignore ? ignore->bulletBody() : nullptr);
  _dynamics->rayTest(from, to, result);
  if (!result.hasHit()) return false;
  if (hit) {
    const btCollisionObject* object = result.m_collisionObject;
    hit->point = FromBullet(result.m_hitPointWorld);
    hit->normal = FromBullet(result.m_hitNormalWorld.normalized());
    hit->distance = result.m_closestHitFraction * maxDistance;
    hit->rigidbody =
        object->getUserIndex() == kOwnedByBody ? static_cast<Rigidbody*>(object->getUserPointer()) : nullptr;
    hit->collider = hit->rigidbody ? hit->rigidbody->ColliderAtChild(result.child)
                                   : static_cast<Collider*>(object->getUserPointer());
  }
  return true;
}

namespace {

// Collects whether a contact test met a collider of the wanted layers; the sphere is always object A.
struct LayerOverlap final : btCollisionWorld::ContactResultCallback {
  explicit LayerOverlap(std::uint32_t mask) : layerMask(mask) {}
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper* other, int, int index) override {
    const btCollisionObject* object = other->getCollisionObject();
    const Collider* collider = nullptr;
    if (object->getUserIndex() == kOwnedByBody)
      collider = static_cast<const Rigidbody*>(object->getUserPointer())->ColliderAtChild(index);
    else if (object->getUserIndex() == kOwnedByCollider)
      collider = static_cast<const Collider*>(object->getUserPointer());
    if (collider && collider->gameObject().layer >= 0 && collider->gameObject().layer < 32 &&
        (layerMask >> collider->gameObject().layer & 1u))
      found = true;
    return 0;
  }
  std::uint32_t layerMask;
  bool found = false;
};

}  // namespace

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, std::uint32_t layerMask) const {
  if (radius <= 0.0f) return false;
  btSphereShape shape(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
  LayerOverlap result(layerMask);
  _dynamics->contactTest(&probe, result);
  return result.found;
}

}  // namespace engine
