/*
 * Turns trigger contacts into pick-ups: the tag is tested first, so other colliders cost no
 * component lookup, and a tagged object without the component is logged with its path and
 * otherwise ignored.
 */
#include "game/toolkit/arcade_idle/object_collector.h"

#include "engine/core/world.h"
#include "game/toolkit/arcade_idle/collectable.h"

namespace game {

void ObjectCollector::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(Collectable::kTag)) return;
  if (auto* collectable = other.GetComponent<Collectable>()) {
    collectable->Collect();
  } else {
    world().log.Error("CONTENT", other.gameObject().Path() + " is tagged Collectable but has no Collectable");
  }
}

}  // namespace game
