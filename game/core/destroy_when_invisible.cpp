/*
 * Looks for a renderer once, in Awake, and destroys the object at the first report of it being
 * invisible; a renderer added later is not noticed.
 */
#include "game/core/destroy_when_invisible.h"

#include "engine/core/world.h"
#include "engine/render/primitives.h"

namespace game {

void DestroyWhenInvisible::Awake() {
  engine::MeshRenderer* renderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
  if (!renderer) return;
  Listen(renderer->visibilityChanged, [this](bool visible) {
    if (!visible) world().Destroy(gameObject());
  });
}

}  // namespace game
