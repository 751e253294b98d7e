/*
 * Exposes the mask's one setting to reflection and guarantees its object a rectangle on waking.
 */
#include "engine/ui/mask.h"

#include "engine/data/reflector.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Mask::Reflect(Reflector& r) {
  r.Field("showMaskGraphic", showMaskGraphic);
}

void Mask::Awake() {
  EnsureRectTransform(gameObject());
}

}  // namespace engine
