/*
 * Gives a sprite its world bounds, its content fields and its place in the world's particle pass,
 * which it joins when enabled and leaves when disabled.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/render/particle_render.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
  const Transform& t = transform();
  if (!billboard) return Bounds{glm::vec3(0.0f), glm::vec3(size, 0.0f)}.Transformed(t.localToWorldMatrix());
  // Facing the camera it may turn any way: the ball its corners sweep.
  const glm::vec3 scale = glm::abs(t.lossyScale());
  // The quad's full diagonal is the ball's diameter: 3 by 4 m at scale 1 gives a box 5 m on each
  // side.
  const float reach = glm::length(glm::vec2(size.x * scale.x, size.y * scale.y));
  return {t.position(), glm::vec3(reach)};
}

void SpriteRenderer::Reflect(Reflector& r) {
  r.Field("size", size);
  r.Field("color", color);
  r.Field("flipX", flipX);
  r.Field("flipY", flipY);
  r.Field("billboard", billboard);
  r.Field("sortingOrder", sortingOrder);
}

void SpriteRenderer::OnEnable() {
  ParticlePassOf(world()).Add(*this);
}

void SpriteRenderer::OnDisable() {
  // Looks the pass up without creating it, so leaving never makes one.
  if (ParticlePass* pass = world().FindService<ParticlePass>()) pass->Remove(*this);
}

}  // namespace engine
