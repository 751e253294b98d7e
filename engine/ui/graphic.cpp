/*
 * Exposes the settings graphics share and ensures a RectTransform; Image's overrides call these
 * first.
 */
#include "engine/ui/graphic.h"

#include "engine/data/reflector.h"

namespace engine {

void Graphic::Reflect(Reflector& r) {
  r.Field("color", color);
  r.Field("raycastTarget", raycastTarget);
}

void Graphic::Awake() {
  EnsureRectTransform(gameObject());
}

}  // namespace engine
