/*
 * Filters the physics engine's contact callbacks by the other object's tag and passes the accepted
 * ones on as events.
 */
#include "game/toolkit/collision_events.h"

#include "engine/data/reflector.h"

#include <algorithm>

namespace game {

void CollisionEvents::Reflect(engine::Reflector& r) {
  r.Field("enter", enter);
  r.Field("exit", exit);
  r.Field("tags", tags);
}

bool CollisionEvents::Accepts(const engine::GameObject& other) const {
  // One matching tag is enough. An empty list matches nothing, so without tags neither event is
  // raised.
  return std::any_of(tags.begin(), tags.end(), [&](const std::string& t) { return other.CompareTag(t); });
}

void CollisionEvents::OnCollisionEnter(const engine::Collision& collision) {
  if (Accepts(collision.gameObject())) enter.Invoke(collision.gameObject());
}

void CollisionEvents::OnCollisionExit(const engine::Collision& collision) {
  if (Accepts(collision.gameObject())) exit.Invoke(collision.gameObject());
}

}  // namespace game
