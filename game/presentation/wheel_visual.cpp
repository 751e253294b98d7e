/*
 * Copies a physics wheel's world pose onto its own object each frame, so the two may sit under
 * different parents.
 */
#include "game/presentation/wheel_visual.h"

#include "engine/core/transform.h"
#include "engine/data/reflector.h"

namespace game {

void WheelVisual::Reflect(engine::Reflector& r) {
  r.Field("wheelCollider", wheelCollider);
}

void WheelVisual::Update() {
  if (!wheelCollider) return;
  const engine::Transform& source = wheelCollider->transform();
  transform().SetPosition(source.position());
  transform().SetRotation(source.rotation());
}

}  // namespace game
