#pragma once
// WheelVisual: puts a wheel mesh where its physics wheel is, every frame, for
// the wheel-driven car whose wheels the physics moves.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/wheel_collider.h"

namespace game {

class WheelVisual final : public engine::Component {
 public:
  // --- Content
  engine::Ref<engine::WheelCollider>
      wheelCollider;  // the physics wheel whose pose is copied; none: stays put

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Update() override;  // copies the world position and rotation
};

}  // namespace game
