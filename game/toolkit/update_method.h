#pragma once
// UpdateMethod: when a motion helper does its per-tick work, and with which
// time step: every frame (frame time), every frame after all updates (frame
// time), or every physics step (the fixed step).
#include <array>
#include <utility>

#include "engine/core/component.h"
#include "engine/data/enum_names.h"

namespace game {

enum class UpdateMethod { PerFrame = 0, LatePerFrame = 1, PhysicsStep = 2 };

// The base of the helpers that tick in a chosen phase: Tick(dt) runs in exactly one of them.
class TickingComponent : public engine::Component {
 public:
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 protected:
  virtual UpdateMethod tickMethod() const = 0;
  virtual void Tick(float dt) = 0;
};

}  // namespace game

template <>
struct engine::EnumNames<game::UpdateMethod> {
  static constexpr std::array names{std::pair{game::UpdateMethod::PerFrame, "PerFrame"},
                                    std::pair{game::UpdateMethod::LatePerFrame, "LatePerFrame"},
                                    std::pair{game::UpdateMethod::PhysicsStep, "PhysicsStep"}};
};
