/*
 * Holds a wall's debris still until the wall breaks, then frees each piece with a velocity worked
 * out from where it stands in the wall's own space.
 */
#include "game/vehicle/physic_release.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "game/core/destroy_when_invisible.h"
#include "game/vehicle/wall.h"

namespace game {

void PhysicRelease::Reflect(engine::Reflector& r) {
  r.Field("_bodies", _bodies);
  r.Field("burstVelocity", burstVelocity);
  r.Method("Release", &PhysicRelease::Release);
}

void PhysicRelease::Awake() {
  for (const engine::Ref<engine::Rigidbody>& piece : _bodies)
    if (piece) piece->SetKinematic(true);
  if (Wall* wall = GetComponent<Wall>()) wall->onWallBroken.AddCall(*this, "Release");
}

void PhysicRelease::Release() {
  if (_released) return;
  _released = true;
  const Wall* wall = GetComponent<Wall>();
  // A passing speed of 20 m/s sends the centre pieces ahead at 25 m/s.
  const float ahead = wall ? wall->passingSpeed() * kOutrunFactor : 0.0f;
  bool leftward = true;  // the side of the next piece that stands on the centre line
  for (const engine::Ref<engine::Rigidbody>& piece : _bodies) {
    if (!piece) continue;
    piece->SetKinematic(false);
    const float x = transform().InverseTransformPoint(piece->transform().position()).x;
    const bool inTheWay = std::abs(x) < kCentreLine;
    // The exchange returns the old side and flips it for the next centre piece only. With a
    // sideways burst of 5, pieces at x = 0.05, 0.5 and 0 get -5, 5 and 5.
    const bool left = inTheWay ? std::exchange(leftward, !leftward) : x < 0.0f;
    const float side = left ? -burstVelocity.x : burstVelocity.x;
    piece->SetVelocity(transform().TransformDirection({side, burstVelocity.y, inTheWay ? ahead : 0.0f}));
    piece->gameObject().AddComponent<DestroyWhenInvisible>();
  }
}

}  // namespace game
