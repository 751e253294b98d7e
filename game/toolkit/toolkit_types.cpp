#include "game/toolkit/toolkit_types.h"

#include "engine/core/type_registry.h"
#include "game/toolkit/postprocessing_blur.h"

namespace game {

void RegisterToolkitTypes() {
  engine::TypeRegistry& types = engine::Types();
  types.RegisterComponent<PostprocessingBlur>("PostprocessingBlur");
}

}  // namespace game
