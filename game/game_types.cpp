/*
 * Gathers the type registrations of the engine and the game's folders behind one call, so that
 * content loading has a single function to run first.
 */
#include "game/game_types.h"

#include "engine/engine_types.h"
#include "game/core/core_types.h"
#include "game/driver/driver_types.h"
#include "game/meta/meta_types.h"
#include "game/presentation/presentation_types.h"
#include "game/progression/progression_types.h"
#include "game/services/services_types.h"
#include "game/toolkit/arcade_idle/arcade_idle_types.h"
#include "game/toolkit/toolkit_types.h"
#include "game/ui/ui_types.h"
#include "game/vehicle/vehicle_types.h"

namespace game {

// The engine's types, then one registration per game folder, in layer order.
void RegisterGameTypes() {
  engine::RegisterEngineTypes();
  RegisterCoreTypes();
  RegisterDriverTypes();
  RegisterProgressionTypes();
  RegisterVehicleTypes();
  RegisterPresentationTypes();
  RegisterUiTypes();
  RegisterServicesTypes();
  RegisterMetaTypes();
  RegisterToolkitTypes();
  // These types live in a folder inside the toolkit's but have a registration function of their
  // own, called right after it.
  RegisterArcadeIdleTypes();
}

}  // namespace game
