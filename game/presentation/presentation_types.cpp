#include "game/presentation/presentation_types.h"

#include "engine/core/type_registry.h"
#include "game/presentation/race_camera.h"

namespace game {

void RegisterPresentationTypes() { engine::Types().RegisterComponent<RaceCamera>("RaceCamera"); }

}  // namespace game
