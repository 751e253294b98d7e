#pragma once
// Mask: clips everything below its object to its rectangle (a scrolling list,
// a gauge window). The clip is the rectangle's box on screen, so a rotated
// mask clips to the upright box around it. Masks inside masks clip to the
// overlap. Touches outside a mask do not reach what it clips. The mask's own
// graphic is drawn (unclipped by itself) unless `showMaskGraphic` is off.
#include "engine/core/component.h"

namespace engine {

class Mask final : public Component {
 public:
  // --- Settings (content fields)
  bool showMaskGraphic = true;

  void Reflect(Reflector& r) override;
  void Awake() override;  // adds a RectTransform when the object has none
};

}  // namespace engine
