#pragma once
// HollowBox: an open box of four walls with an optional floor and lid, for
// levels to put things in. Layout (authoring, run by `dragrace layout`) makes
// the missing pieces (cubes with a box collider) and places all of them from
// width, depth, height and the wall thickness; the box's origin is the middle
// of its floor's top.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Reflector;
}

namespace game {

class HollowBox final : public engine::Component {
 public:
  // --- Content
  float width = 1.0f, depth = 1.0f, height = 1.0f;     // m, inside
  float wallDepth = 0.2f;                              // m, wall thickness
  std::vector<engine::Ref<engine::GameObject>> walls;  // four
  engine::Ref<engine::GameObject> ground, ceil;
  bool createGround = false, createCeil = false;

  // --- Authoring
  void Layout();

  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<engine::GameObject> MakePiece(const char* name);
};

}  // namespace game
