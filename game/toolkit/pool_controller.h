#pragma once
// PoolController: a hole in the ground that swallows tagged bodies. A body
// whose collider carrying `Tag` enters the pool's trigger volume moves to the
// layer of `MaskToChange`, loses every constraint and its gravity, and 0.1
// real seconds later becomes a child of the pool.
//
// Layout (authoring, called by `dragrace layout`): places the hole mesh, the
// trigger, four walls, the bottom and three supports from Width, Depth,
// Height and the offsets; it needs exactly four walls.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace game {

class PoolController final : public engine::Component {
 public:
  // --- Content
  std::uint32_t MaskToChange = 0;  // one layer bit: the layer swallowed bodies move to
  std::string Tag;
  float Width = 1.0f, Depth = 1.0f, Height = 1.0f;                                       // m, the hole
  float WallDepth = 0.2f, HoleOffset = 0.2f, TriggerOffset = 0.2f, WallAddition = 1.0f;  // m
  engine::Ref<engine::GameObject> Trigger, HoleMesh, Bottom, BackSupport, RightSupport, LeftSupport;
  std::vector<engine::Ref<engine::GameObject>> Walls;  // four

  // --- Authoring
  void Layout();

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine AdoptLater(engine::Ref<engine::GameObject> body);
};

}  // namespace game
