/*
 * Runs one sphere query per frame and publishes the answer in a flag that other code can poll.
 */
#include "game/toolkit/collider_checker.h"

#include "engine/data/reflector.h"
#include "engine/physics/physics_world.h"

namespace game {

void ColliderChecker::Reflect(engine::Reflector& r) {
  r.Field("colliderLayer", colliderLayer);
  r.Field("colliderTrigger", colliderTrigger);
  r.Field("checkRadius", checkRadius);
}

void ColliderChecker::Start() {
  if (!colliderTrigger) colliderTrigger = engine::Ref<engine::GameObject>(&gameObject());
}

void ColliderChecker::Update() {
  // Start fills an empty reference, yet it is tested again here so that a missing centre falls
  // back to this object.
  const engine::GameObject* centre = colliderTrigger ? colliderTrigger.get() : &gameObject();
  isThereCollider =
      engine::PhysicsOf(world()).CheckSphere(centre->transform().position(), checkRadius, colliderLayer);
}

}  // namespace game
