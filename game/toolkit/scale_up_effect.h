#pragma once
// ScaleUpEffect: the object pops in every time it is enabled: its local scale
// grows from zero to its own scale (taken the first time) with `ease` over
// `scaleDuration` game seconds. Disabled midway, it is put back at full scale,
// so the next enabling pops to the same size.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/tween/easing.h"

namespace game {

class ScaleUpEffect final : public engine::Component {
 public:
  // --- Content
  engine::EaseKind ease = engine::EaseKind::OutBack;
  float scaleDuration = 0.5f;  // game seconds

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  glm::vec3 _originalScale{0.0f};
};

}  // namespace game
