#pragma once
// ContactTracker: turns Bullet's contacts into enter/stay/exit events.
//
// Owned by the PhysicsWorld and run once per step after the simulation. Each
// step it lists the touching collider pairs (trigger volumes through their
// ghost objects' overlaps, confirmed against the contact manifolds; solid
// pairs from the dispatcher's manifolds), sorts them by the colliders' ids so
// delivery order never depends on memory, compares them with the last step's
// list and only then calls the components.
#include <array>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/physics/collision.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btPersistentManifold;

namespace engine {

class Collider;

class ContactTracker {
 public:
  // Lists this step's pairs, compares them with the last step's and delivers the events.
  void Update(btDiscreteDynamicsWorld& dynamics, const std::vector<Collider*>& colliders);

  // --- What counts as touching
  static constexpr float kTriggerDepth = 0.0f;  // m, a trigger needs real overlap
  static constexpr float kContactSlop =
      0.01f;  // m, solid surfaces this close still touch (no flicker at rest)

 private:
  enum class Kind { Trigger, Collision };
  enum class Phase { Enter, Stay, Exit };
  struct Pair {
    ObjectId a, b;  // collider ids, a < b
    Ref<Collider> colliderA, colliderB;
    Kind kind = Kind::Collision;
    int pointCount = 0;
    std::array<ContactPoint, 4> points;  // seen from a: normals point from b toward a
    int order = 0;                       // when it was found this step: the first found of a pair stays
    auto Key() const { return std::pair(a, b); }
  };
  struct Event {
    Pair pair;
    Phase phase = Phase::Enter;
  };

  // `first` is the collider of the manifold's body0; a trigger pair has no manifold.
  void Add(Collider& first, Collider& second, Kind kind, const btPersistentManifold* manifold);
  void GatherTriggers(btDiscreteDynamicsWorld& dynamics, const std::vector<Collider*>& colliders);
  void GatherCollisions(btDiscreteDynamicsWorld& dynamics);
  void Compare();
  void Deliver();

  std::vector<Pair> _previous;
  std::vector<Pair> _current;
  std::vector<Event> _events;
  Collision _toA, _toB;  // what Deliver hands each side of a contact
};

}  // namespace engine
