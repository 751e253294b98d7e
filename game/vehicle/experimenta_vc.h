#pragma once
// ExperimentaVC: an alternative car that rolls on wheel colliders with a
// fixed motor torque; kept for experiments, the race does not use it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/wheel_collider.h"

namespace game {

class ExperimentaVC final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::WheelCollider>> wheels;
  float motorTorque = 1000.0f;  // newton metres on every wheel

  void Reflect(engine::Reflector& r) override;
  void Update() override;
};

}  // namespace game
