/*
 * Aims its object at the camera each frame, asking for the main camera for as long as the
 * reference is empty.
 */
#include "game/toolkit/billboard.h"

#include "engine/data/reflector.h"

namespace game {

void Billboard::Reflect(engine::Reflector& r) {
  r.Field("main", main);
}

void Billboard::Update() {
  if (!main) main = engine::Ref<engine::Camera>(engine::Camera::Main(world()));
  if (!main) return;
  const glm::vec3 eye = main->transform().position();
  // With the camera exactly on the object there is no direction to face, so the rotation is kept.
  if (glm::length(eye - transform().position()) > 0.0f) transform().LookAt(eye);
}

}  // namespace game
