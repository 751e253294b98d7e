/*
 * Routes the three update callbacks into Tick; each asks tickMethod() anew, and only the matching
 * one passes on its time step.
 */
#include "game/toolkit/update_method.h"

#include "engine/core/world.h"

namespace game {

void TickingComponent::Update() {
  if (tickMethod() == UpdateMethod::PerFrame) Tick(world().time.deltaTime());
}
void TickingComponent::LateUpdate() {
  if (tickMethod() == UpdateMethod::LatePerFrame) Tick(world().time.deltaTime());
}
void TickingComponent::FixedUpdate() {
  if (tickMethod() == UpdateMethod::PhysicsStep) Tick(world().time.fixedDeltaTime);
}

}  // namespace game
