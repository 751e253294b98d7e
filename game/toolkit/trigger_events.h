#pragma once
// TriggerEvents: turns a trigger volume's entries and exits into scene events.
//
// Only objects whose tag is among `tags` count, and never a collider added
// with AddIgnoredCollider. Entries are reported at once; exits are ignored
// while `delay` (game seconds, counting down every frame) is above 0, so a
// volume that starts around an object does not report it leaving as things
// settle. `destroyOnEnter` removes the volume's object after the first
// accepted entry, `destroyOnExit` after the first accepted exit.
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/toolkit/object_event.h"

namespace game {

class TriggerEvents final : public engine::Component {
 public:
  // --- Content
  ObjectEvent enter;  // with the entering object
  ObjectEvent exit;   // with the leaving object
  bool destroyOnEnter = false;
  bool destroyOnExit = false;
  std::vector<Tag> tags;  // accepted tags
  float delay = 0.0f;     // game seconds during which exits are ignored

  // --- Use
  void AddIgnoredCollider(engine::Collider& collider);

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Update() override;  // counts `delay` down
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  bool Accepts(const engine::Collider& other) const;
  std::vector<engine::Ref<engine::Collider>> _ignoredColliders;
};

}  // namespace game
