/*
 * Adds the label component to the shared type registry under its content name.
 */
#include "engine/render/world_text_types.h"

#include "engine/core/type_registry.h"
#include "engine/render/world_text.h"

namespace engine {

void RegisterWorldTextTypes() { Types().RegisterComponent<WorldText>("WorldText"); }

}  // namespace engine
