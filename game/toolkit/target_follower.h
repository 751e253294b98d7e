#pragma once
// TargetFollower: keeps its object with `target`: its position on the
// followed axes (optionally keeping the offset it had when created, optionally
// easing in by followPositionLerpSpeed x dt a tick) and its rotation
// (optionally easing by followRotationLerpSpeed x dt).
#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "game/toolkit/update_method.h"

namespace game {

class TargetFollower final : public TickingComponent {
 public:
  // --- Content
  engine::Ref<engine::GameObject> target;
  bool followPosition = false, preserveOffset = false, followPositionWithLerp = false;
  bool followPosX = true, followPosY = true, followPosZ = true;
  float followPositionLerpSpeed = 0.0f;  // fraction of the way per second
  bool followRotation = false, followRotationWithLerp = false;
  float followRotationLerpSpeed = 0.0f;
  UpdateMethod updateMethod = UpdateMethod::PerFrame;

  // --- State
  glm::vec3 followPositionOffset{0.0f};  // own position minus the target's, when created
  engine::GameObject* Aim() const { return target.get(); }

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Awake() override;

 protected:
  UpdateMethod tickMethod() const override { return updateMethod; }
  void Tick(float dt) override;
};

}  // namespace game
