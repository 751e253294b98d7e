#include "engine/render/primitives.h"

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/render/renderer.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
  return sharedMesh().bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::Reflect(Reflector& r) {
  r.Field("mesh", mesh);
  // A renderer that lost its material in code still reads and writes as a default one.
  if (!material) material = std::make_shared<Material>();
  r.Field("material", *material);
  r.Field("castShadow", castShadow);
}

void MeshRenderer::OnEnable() {
  RendererOf(world()).AddRenderer(*this);
}

void MeshRenderer::OnDisable() {
  if (Renderer* renderer = world().FindService<Renderer>()) renderer->RemoveRenderer(*this);
}

GameObject& CreatePrimitive(World& world, PrimitiveType type, std::string name) {
  GameObject& go = world.CreateGameObject(std::move(name));
  go.AddComponent<MeshRenderer>().mesh = type;
  return go;
}

}  // namespace engine
