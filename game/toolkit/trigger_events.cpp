/*
 * Filters the physics callbacks through Accepts and passes the other object on to the enter or
 * exit event. Update runs down the delay that only exits respect.
 */
#include "game/toolkit/trigger_events.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/data/reflector.h"

namespace game {

void TriggerEvents::Reflect(engine::Reflector& r) {
  r.Field("enter", enter);
  r.Field("exit", exit);
  r.Field("destroyOnEnter", destroyOnEnter);
  r.Field("destroyOnExit", destroyOnExit);
  r.Field("tags", tags);
  r.Field("delay", delay);
}

void TriggerEvents::AddIgnoredCollider(engine::Collider& collider) {
  _ignoredColliders.emplace_back(&collider);
}

void TriggerEvents::Update() {
  if (delay > 0.0f) delay -= world().time.deltaTime();
}

bool TriggerEvents::Accepts(const engine::Collider& other) const {
  // Ignored colliders are checked first, so a matching tag cannot let one through.
  for (const engine::Ref<engine::Collider>& ignored : _ignoredColliders)
    if (ignored.get() == &other) return false;
  // With no tags listed nothing is accepted.
  return std::any_of(tags.begin(), tags.end(), [&](const Tag& t) { return other.CompareTag(t.value); });
}

void TriggerEvents::OnTriggerEnter(engine::Collider& other) {
  if (!Accepts(other)) return;
  // The event goes out before the destroy request, so its handlers still find the volume in place.
  enter.Invoke(other.gameObject());
  if (destroyOnEnter) world().Destroy(gameObject());
}

void TriggerEvents::OnTriggerExit(engine::Collider& other) {
  if (delay > 0.0f || !Accepts(other)) return;
  exit.Invoke(other.gameObject());
  if (destroyOnExit) world().Destroy(gameObject());
}

}  // namespace game
