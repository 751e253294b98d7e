#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <tuple>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// The collider a contact point belongs to; `child` is the compound child index Bullet reports (-1 for none).
Collider* ColliderOf(const btCollisionObject* object, int child) {
  switch (object->getUserIndex()) {
    case kOwnedByCollider:
      return static_cast<Collider*>(object->getUserPointer());
    case kOwnedByBody:
      return static_cast<Rigidbody*>(object->getUserPointer())->ColliderAtChild(child);
    default:
      return nullptr;
  }
}

glm::vec3 VelocityOf(const Collider& c) {
  const Rigidbody* body = c.attachedRigidbody();
  return body ? body->velocityBeforeStep() : glm::vec3(0.0f);
}

// Every object that hears about a collider's contacts: its own, and its body's when that is a parent.
template <class F>
void ForEachListener(Collider& side, F&& call) {
  GameObject* objects[2] = {&side.gameObject(), nullptr};
  if (const Rigidbody* body = side.attachedRigidbody(); body && &body->gameObject() != objects[0])
    objects[1] = &body->gameObject();
  for (GameObject* go : objects) {
    if (!go) continue;
    // By index: a callback may add components (they hear the next contact); none leaves mid-frame.
    const std::vector<Component*>& components = go->components();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i)
      if (components[i]->isActiveAndEnabled()) call(*components[i]);
  }
}

}  // namespace

void ContactTracker::Update(btDiscreteDynamicsWorld& dynamics, const std::vector<Collider*>& colliders) {
  _current.clear();
  GatherTriggers(dynamics, colliders);
  GatherCollisions(dynamics);
  Compare();
  _previous.swap(_current);
  Deliver();
}

void ContactTracker::Add(Collider& first, Collider& second, Kind kind, const btPersistentManifold* manifold) {
  Pair pair;
  const bool firstIsA = first.id() < second.id();
  pair.a = firstIsA ? first.id() : second.id();
  pair.b = firstIsA ? second.id() : first.id();
  pair.colliderA = firstIsA ? &first : &second;
  pair.colliderB = firstIsA ? &second : &first;
  pair.kind = kind;
  if (manifold) {
    // Bullet's normal points from body1 toward body0; seen from body0 that is "out of the other".
    const bool aIsBody0 = firstIsA;
    for (int i = 0; i < manifold->getNumContacts() && pair.pointCount < static_cast<int>(pair.points.size());
         ++i) {
      const btManifoldPoint& p = manifold->getContactPoint(i);
      const float limit = kind == Kind::Trigger ? kTriggerDepth : kContactSlop;
      if (p.getDistance() > limit) continue;
      const glm::vec3 normal = FromBullet(p.m_normalWorldOnB);
      pair.points[pair.pointCount++] =
          aIsBody0 ? ContactPoint{FromBullet(p.getPositionWorldOnB()), normal, p.getDistance()}
                   : ContactPoint{FromBullet(p.getPositionWorldOnA()), -normal, p.getDistance()};
    }
  }
  pair.order = static_cast<int>(_current.size());
  _current.push_back(std::move(pair));
}

void ContactTracker::GatherTriggers(btDiscreteDynamicsWorld& dynamics,
                                    const std::vector<Collider*>& colliders) {
  btOverlappingPairCache* worldPairs = dynamics.getPairCache();
  btManifoldArray manifolds;
  for (Collider* trigger : colliders) {
    btCollisionObject* object = trigger->bulletObject();
    if (!object || !trigger->isTrigger) continue;
    // Every trigger's ghost is a pair-caching one (see Collider::Build).
    auto* ghost = static_cast<btPairCachingGhostObject*>(btGhostObject::upcast(object));
    if (!ghost) continue;
    // The ghost's own list is by bounding box; the world pair's manifolds say whether the shapes really meet.
    btBroadphasePairArray& overlaps = ghost->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < overlaps.size(); ++i) {
      btBroadphasePair* pair = worldPairs->findPair(overlaps[i].m_pProxy0, overlaps[i].m_pProxy1);
      if (!pair || !pair->m_algorithm) continue;
      manifolds.resize(0);
      pair->m_algorithm->getAllContactManifolds(manifolds);
      for (int m = 0; m < manifolds.size(); ++m) {
        const btPersistentManifold* manifold = manifolds[m];
        const bool ghostIsBody0 = manifold->getBody0() == ghost;
        const btCollisionObject* other = ghostIsBody0 ? manifold->getBody1() : manifold->getBody0();
        const Collider* last = nullptr;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
          const btManifoldPoint& point = manifold->getContactPoint(p);
          if (point.getDistance() > kTriggerDepth) continue;
          Collider* touched = ColliderOf(other, ghostIsBody0 ? point.m_index1 : point.m_index0);
          if (!touched || touched == last || touched->isTrigger) continue;
          last = touched;
          const Rigidbody* own = trigger->attachedRigidbody();
          if (own && own == touched->attachedRigidbody()) continue;  // a body's trigger does not sense itself
          if (!own && !touched->attachedRigidbody()) continue;       // static meets static: nothing moves
          Add(*trigger, *touched, Kind::Trigger, nullptr);
        }
      }
    }
  }
}

void ContactTracker::GatherCollisions(btDiscreteDynamicsWorld& dynamics) {
  btDispatcher& dispatcher = *dynamics.getDispatcher();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* body0 = manifold->getBody0();
    const btCollisionObject* body1 = manifold->getBody1();
    if (!body0->hasContactResponse() || !body1->hasContactResponse())
      continue;  // trigger pairs come from the ghosts
    const Collider* last0 = nullptr;
    const Collider* last1 = nullptr;
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      if (point.getDistance() > kContactSlop) continue;
      Collider* c0 = ColliderOf(body0, point.m_index0);
      Collider* c1 = ColliderOf(body1, point.m_index1);
      if (!c0 || !c1 || (c0 == last0 && c1 == last1)) continue;  // the manifold's points go in at once
      last0 = c0;
      last1 = c1;
      Add(*c0, *c1, Kind::Collision, manifold);
    }
  }
}

void ContactTracker::Compare() {
  // One entry per collider pair: a manifold lists each pair once per point, a trigger once per overlap.
  // Sorted by the order found among equals, as a stable sort would, without its scratch buffer every step.
  std::sort(_current.begin(), _current.end(), [](const Pair& x, const Pair& y) {
    return std::tie(x.a, x.b, x.order) < std::tie(y.a, y.b, y.order);
  });
  _current.erase(std::unique(_current.begin(), _current.end(),
                             [](const Pair& x, const Pair& y) { return x.Key() == y.Key(); }),
                 _current.end());
  _events.clear();
  auto was = _previous.begin();
  auto now = _current.begin();
  while (was != _previous.end() || now != _current.end()) {
    if (now == _current.end() || (was != _previous.end() && was->Key() < now->Key())) {
      _events.push_back({*was++, Phase::Exit});
    } else if (was == _previous.end() || now->Key() < was->Key()) {
      _events.push_back({*now++, Phase::Enter});
    } else {
      if (now->kind == Kind::Trigger) _events.push_back({*now, Phase::Stay});
      ++was;
      ++now;
    }
  }
}

void ContactTracker::Deliver() {
  for (const Event& event : _events) {
    Collider* a = event.pair.colliderA.get();
    Collider* b = event.pair.colliderB.get();
    if (!a || !b) continue;  // freed since the pair was recorded
    if (event.pair.kind == Kind::Trigger) {
      auto call = [&](Component& c, Collider& other) {
        switch (event.phase) {
          case Phase::Enter:
            c.OnTriggerEnter(other);
            break;
          case Phase::Stay:
            c.OnTriggerStay(other);
            break;
          case Phase::Exit:
            c.OnTriggerExit(other);
            break;
        }
      };
      ForEachListener(*a, [&](Component& c) { call(c, *b); });
      ForEachListener(*b, [&](Component& c) { call(c, *a); });
      continue;
    }
    // The two reports keep their contact lists' memory from one event to the next.
    Collision& toA = _toA;
    Collision& toB = _toB;
    toA.collider = b;
    toA.rigidbody = b->attachedRigidbody();
    toA.relativeVelocity = VelocityOf(*b) - VelocityOf(*a);
    toA.contacts.clear();
    toB.collider = a;
    toB.rigidbody = a->attachedRigidbody();
    toB.relativeVelocity = VelocityOf(*a) - VelocityOf(*b);
    toB.contacts.clear();
    if (event.phase == Phase::Enter) {
      for (int i = 0; i < event.pair.pointCount; ++i) {
        const ContactPoint& p = event.pair.points[i];
        toA.contacts.push_back(p);
        toB.contacts.push_back({p.point + p.normal * p.separation, -p.normal, p.separation});
      }
    }
    const bool enter = event.phase == Phase::Enter;
    ForEachListener(*a, [&](Component& c) { enter ? c.OnCollisionEnter(toA) : c.OnCollisionExit(toA); });
    ForEachListener(*b, [&](Component& c) { enter ? c.OnCollisionEnter(toB) : c.OnCollisionExit(toB); });
  }
}

GameObject& Collision::gameObject() const {
  return collider->gameObject();
}

}  // namespace engine
