/*
 * Exposes the group's three settings to the reflector under their field names.
 */
#include "engine/ui/canvas_group.h"

#include "engine/data/reflector.h"

namespace engine {

void CanvasGroup::Reflect(Reflector& r) {
  r.Field("alpha", alpha);
  r.Field("interactable", interactable);
  r.Field("blocksRaycasts", blocksRaycasts);
}

}  // namespace engine
