#pragma once
// ObjectCollector: picks up every Collectable whose collider touches the
// collider on its object (the player's body or a pick-up volume around it).
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace game {

class ObjectCollector final : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
