/*
 * Keeps enabled lights registered with the world's renderer, whose front entry is the one Main
 * returns.
 */
#include "engine/render/directional_light.h"

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/render/renderer.h"

namespace engine {

DirectionalLight* DirectionalLight::Main(World& world) {
  const Renderer* renderer = world.FindService<Renderer>();
  // The emptiness test must come before front(), which is undefined on an empty vector.
  return renderer && !renderer->lights().empty() ? renderer->lights().front() : nullptr;
}

void DirectionalLight::Reflect(Reflector& r) {
  r.Field("color", color);
  r.Field("intensity", intensity);
}

void DirectionalLight::OnEnable() {
  RendererOf(world()).AddLight(*this);
}

void DirectionalLight::OnDisable() {
  // With no renderer in the world there is no list to leave.
  if (Renderer* renderer = world().FindService<Renderer>()) renderer->RemoveLight(*this);
}

}  // namespace engine
