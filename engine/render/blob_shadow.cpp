/*
 * Works out how dark an object's ground shadow is from its height, and keeps the enabled shadows
 * registered with the world's renderer.
 */
#include "engine/render/blob_shadow.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"

namespace engine {

float BlobShadow::CurrentOpacity() const {
  if (const MeshRenderer* renderer = GetComponent<MeshRenderer>(); renderer && !renderer->castShadow)
    return 0.0f;
  const float height = transform().position().y;
  // The fadeHeight test also keeps the division below from meeting zero.
  if (height < 0.0f || fadeHeight <= 0.0f) return 0.0f;
  // With opacity 0.5 and fadeHeight 4, an object 1 m up gets 0.5 * 0.75 = 0.375; above fadeHeight
  // the max holds the result at 0.
  return std::clamp(opacity, 0.0f, 1.0f) * std::max(0.0f, 1.0f - height / fadeHeight);
}

void BlobShadow::Reflect(Reflector& r) {
  r.Field("radius", radius);
  r.Field("opacity", opacity);
  r.Field("fadeHeight", fadeHeight);
}

void BlobShadow::OnEnable() {
  RendererOf(world()).AddShadow(*this);
}

void BlobShadow::OnDisable() {
  if (Renderer* renderer = world().FindService<Renderer>()) renderer->RemoveShadow(*this);
}

}  // namespace engine
