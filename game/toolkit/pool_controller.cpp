/*
 * Catches tagged bodies that enter a trigger and hands them to the pool in two steps: layer and
 * physics change at once, while the reparenting waits in a routine. Apart from that, Layout
 * derives the place and scale of each piece from the size fields. It works in the pool's local
 * space, with the opening at y = 0 and the hole reaching down to -Height.
 */
#include "game/toolkit/pool_controller.h"

#include <bit>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/physics/rigidbody.h"
#include "game/toolkit/piece_layout.h"

namespace game {

void PoolController::Reflect(engine::Reflector& r) {
  r.Field("MaskToChange", MaskToChange);
  r.Field("Tag", Tag);
  r.Field("Width", Width);
  r.Field("Depth", Depth);
  r.Field("Height", Height);
  r.Field("WallDepth", WallDepth);
  r.Field("HoleOffset", HoleOffset);
  r.Field("TriggerOffset", TriggerOffset);
  r.Field("WallAddition", WallAddition);
  r.Field("Trigger", Trigger);
  r.Field("HoleMesh", HoleMesh);
  r.Field("Walls", Walls);
  r.Field("Bottom", Bottom);
  r.Field("BackSupport", BackSupport);
  r.Field("RightSupport", RightSupport);
  r.Field("LeftSupport", LeftSupport);
}

void PoolController::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(Tag)) return;
  engine::GameObject& body = other.gameObject();
  // The layer number is the index of the highest set bit: a mask of 8 has bit width 4, giving
  // layer 3. A mask of 0 would give -1, so it leaves the layer alone.
  if (MaskToChange != 0) body.layer = std::bit_width(MaskToChange) - 1;
  if (engine::Rigidbody* rb = other.attachedRigidbody()) {
    rb->SetConstraints({});
    rb->SetUseGravity(false);
  }
  StartRoutine(AdoptLater(engine::Ref<engine::GameObject>(&body)));
}

engine::Routine PoolController::AdoptLater(engine::Ref<engine::GameObject> body) {
  co_await engine::RealSeconds{0.1f};
  // The body may have been destroyed during the wait, so the reference is tested again.
  if (body) body->transform().SetParent(&transform(), true);
}

void PoolController::Layout() {
  if (Walls.size() != 4) return;
  const float w = Width, d = Depth, h = Height, t = WallDepth;
  Place(HoleMesh, {0, HoleOffset - h / 2, 0}, 0, {w, h, d});
  Place(Trigger, {0, 0, 0}, 0, {w - TriggerOffset, 1, d - TriggerOffset}, false);
  // For unit-sized pieces, the half thickness keeps the inner face on the hole's edge: with w = 4
  // and t = 0.2 the centre is at 2.1 and the face at 2.0. The 90 degree yaw turns the wall's
  // length d onto z.
  Place(Walls[0], {w / 2 + t / 2, -h / 2, 0}, 90, {d, h, t});
  Place(Walls[1], {-(w / 2 + t / 2), -h / 2, 0}, 90, {d, h, t});
  Place(Walls[2], {0, -h / 2, -(d / 2 + t / 2)}, 0, {w, h, t});
  Place(Walls[3], {0, -h / 2, d / 2 + t / 2}, 0, {w, h, t});
  Place(BackSupport, {0, WallAddition / 2, -d / 2 - t / 2}, 0, {w, WallAddition, t});
  Place(RightSupport, {w / 2 + t, WallAddition / 2, 0}, 90, {t + d, WallAddition, t});
  Place(LeftSupport, {-(w / 2 + t), WallAddition / 2, 0}, 90, {t + d, WallAddition, t});
  Place(Bottom, {0, -t / 2 - h, 0}, 0, {w, t, d});
}

}  // namespace game
