#pragma once
// CanvasGroup: settings for a whole branch of the canvas at once.
//
// `alpha` multiplies the opacity of every graphic on its object and below
// (groups inside groups multiply); `interactable` off makes every button below
// non-interactable; `blocksRaycasts` off makes everything below transparent to
// touches (buttons included), so a faded-out screen lets touches through.
#include "engine/core/component.h"

namespace engine {

class CanvasGroup final : public Component {
 public:
  // --- Settings (content fields)
  float alpha = 1.0f;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;

  void Reflect(Reflector& r) override;
};

}  // namespace engine
