/*
 * Ties each rendering component class to the string the type registry knows it by, all in one call
 * on the registry that Types() returns. The string is given apart from the class, so renaming a
 * class leaves its registered name as it was.
 */
#include "engine/render/render_types.h"

#include "engine/core/type_registry.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"

namespace engine {

void RegisterRenderTypes() {
  TypeRegistry& types = Types();
  types.RegisterComponent<Camera>("Camera");
  types.RegisterComponent<MeshRenderer>("MeshRenderer");
  types.RegisterComponent<DirectionalLight>("DirectionalLight");
  types.RegisterComponent<BlobShadow>("BlobShadow");
  types.RegisterComponent<ParticleSystem>("ParticleSystem");
  types.RegisterComponent<SpriteRenderer>("SpriteRenderer");
  types.RegisterComponent<WorldText>("WorldText");
}

}  // namespace engine
