#pragma once
// PhysicsWorld: the World's Bullet simulation, one per World.
//
// Reach it with PhysicsOf(world); it is made on first use and hooks itself
// into the player loop. Rigidbody, the colliders, CharacterJoint register
// themselves from OnEnable and leave from OnDisable, so game code rarely
// talks to it except for gravity and ray casts.
//
// One fixed step (OnPhysicsStep, called by the World after FixedUpdate):
//   1. push   kinematic bodies (MovePosition or their Transform), objects that
//             were moved by their Transform, trigger volumes, pending joints
//   2. step   exactly one Bullet step of dt (the World does the accumulation)
//   3. pull   awake dynamic bodies write their pose to their Transform,
//             parents before children
//   4. pairs  this step's touching pairs against the last step's
//   5. deliver trigger enter/stay/exit and collision enter/exit to every
//             enabled component of both objects
// Events are collected before any is delivered, so a callback may destroy
// objects, switch bodies or add colliders; freed targets are skipped. A pair
// whose collider has been freed ends without an exit. Everything runs on one
// thread with no clock of its own: the same inputs give the same results.
#include <memory>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/physics/contact_tracker.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btGhostPairCallback;

namespace engine {

class CharacterJoint;
class Collider;
class Rigidbody;

struct RaycastHit {
  glm::vec3 point{0.0f};           // m, world space
  glm::vec3 normal{0.0f};          // unit, the surface's outward normal
  float distance = 0.0f;           // m from the ray's origin
  Collider* collider = nullptr;    // valid for the current call only
  Rigidbody* rigidbody = nullptr;  // nullptr for static geometry
};

class PhysicsWorld final : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- Settings
  glm::vec3 gravity() const { return _gravity; }
  void SetGravity(const glm::vec3& gravity);  // m/s², default (0, -9.81, 0)

  // --- Queries
  // The closest solid collider along the ray (triggers are ignored), skipping `ignore`'s colliders.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
               RaycastHit* hit = nullptr, const Rigidbody* ignore = nullptr) const;
  // Whether any collider (triggers included) on a layer of `layerMask` (bit n: layer n) overlaps the sphere.
  bool CheckSphere(const glm::vec3& center, float radius, std::uint32_t layerMask = ~0u) const;
  int stepCount() const { return _stepCount; }  // fixed steps simulated so far

  // --- The fixed step (called by the World)
  void OnPhysicsStep(float dt) override;

  // --- Registration (called by the components themselves)
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddJoint(CharacterJoint& joint);
  void RemoveJoint(CharacterJoint& joint);
  void BodySwitchedKind();  // a body became kinematic or dynamic: its joints take hold or rest
  // A body's solid colliders, in registration order (for building its shape).
  std::vector<Collider*> CollidersOf(const Rigidbody& body) const;
  btDiscreteDynamicsWorld& bullet() { return *_dynamics; }
  World& world() const { return _world; }

 private:
  // The registries hold raw pointers: every entry leaves in its component's
  // OnDisable, which the World always calls before freeing it.
  Rigidbody* OwnerBodyOf(const Collider& collider) const;
  void Push();
  void Pull();
  void UpdateJoints();
  void TearDownJointsOf(const Rigidbody& body);

  World& _world;
  glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
  std::unique_ptr<btDefaultCollisionConfiguration> _config;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btDbvtBroadphase> _broadphase;
  std::unique_ptr<btGhostPairCallback> _ghostCallback;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
  std::vector<Rigidbody*> _bodies;
  std::vector<Collider*> _colliders;
  std::vector<CharacterJoint*> _joints;
  bool _jointsStale = false;  // a joint may need building, or its hold may have changed
  // (hierarchy depth, place in _bodies, body), reused each step
  std::vector<std::tuple<int, std::size_t, Rigidbody*>> _pullOrder;
  ContactTracker _contacts;
  int _stepCount = 0;
};

// The world's physics, made and hooked into the player loop on first use.
PhysicsWorld& PhysicsOf(World& world);

}  // namespace engine
