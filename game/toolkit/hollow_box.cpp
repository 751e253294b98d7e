/*
 * Builds a box from separate wall, ground and ceiling pieces around a clear inner space of width x
 * height x depth. Layout first completes the set of pieces, then places them from the current
 * sizes. It can be run again after a size change, as existing pieces are reused.
 */
#include "game/toolkit/hollow_box.h"

#include <string>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/primitives.h"
#include "game/toolkit/piece_layout.h"

namespace game {

void HollowBox::Reflect(engine::Reflector& r) {
  r.Field("width", width);
  r.Field("depth", depth);
  r.Field("height", height);
  r.Field("wallDepth", wallDepth);
  r.Field("walls", walls);
  r.Field("ground", ground);
  r.Field("ceil", ceil);
  r.Field("createGround", createGround);
  r.Field("createCeil", createCeil);
}

// The piece becomes a child of the box. Layout finds pieces only through its stored references, so
// the result must be kept or another piece is made next time.
engine::Ref<engine::GameObject> HollowBox::MakePiece(const char* name) {
  engine::GameObject& piece = world().CreateGameObject(name, &gameObject());
  piece.AddComponent<engine::MeshRenderer>();
  piece.AddComponent<engine::BoxCollider>();
  return engine::Ref<engine::GameObject>(&piece);
}

void HollowBox::Layout() {
  // Dead references go first, so that the refill brings the list back to at least the four walls
  // indexed below.
  std::erase_if(walls, [](const engine::Ref<engine::GameObject>& w) { return !w; });
  while (walls.size() < 4) walls.push_back(MakePiece(("Wall " + std::to_string(walls.size())).c_str()));
  // The flag only governs creation: clearing it later leaves an existing piece in place.
  if (createGround && !ground) ground = MakePiece("Ground");
  if (createCeil && !ceil) ceil = MakePiece("Ceil");
  const float w = width, d = depth, h = height, t = wallDepth;
  // The centre lies half a thickness outside the inner space: width 4 and thickness 0.5 give x
  // 2.25, with the inner face at 2. The extra 2 * t of length closes the corners.
  Place(walls[0], {w / 2 + t / 2, h / 2, 0}, 90, {2 * t + d, h, t});
  Place(walls[1], {-(w / 2 + t / 2), h / 2, 0}, 90, {2 * t + d, h, t});
  Place(walls[2], {0, h / 2, -(d / 2 + t / 2)}, 0, {2 * t + w, h, t});
  Place(walls[3], {0, h / 2, d / 2 + t / 2}, 0, {2 * t + w, h, t});
  // Centred half a thickness down, the slab has its top at height 0, where the walls begin.
  Place(ground, {0, -t / 2, 0}, 0, {t + w, t, t + d});
  Place(ceil, {0, h + t / 2, 0}, 0, {t + w, t, t + d});
}

}  // namespace game
