#pragma once
// ColliderChecker: keeps `isThereCollider` telling whether any collider of
// the `colliderLayer` layers overlaps a sphere of `checkRadius` around
// `colliderTrigger` (its own object unless set), checked every frame.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Reflector;
}

namespace game {

class ColliderChecker final : public engine::Component {
 public:
  // --- Content
  std::uint32_t colliderLayer = ~0u;                // layer mask: bit n is layer n
  engine::Ref<engine::GameObject> colliderTrigger;  // the sphere's centre; empty: this object
  float checkRadius = 1.0f;                         // m

  // --- Output
  bool isThereCollider = false;

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;
  void Update() override;
};

}  // namespace game
