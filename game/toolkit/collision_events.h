#pragma once
// CollisionEvents: a solid collider's contacts as scene events, for the
// objects whose tag is among `tags`: `enter` when a contact begins, `exit`
// when it ends, each with the other object.
#include <string>
#include <vector>

#include "engine/physics/collision.h"
#include "game/toolkit/object_event.h"

namespace game {

class CollisionEvents final : public engine::Component {
 public:
  // --- Content
  CollisionEnterEvent enter;
  CollisionExitEvent exit;
  std::vector<std::string> tags;

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

 private:
  bool Accepts(const engine::GameObject& other) const;
};

}  // namespace game
