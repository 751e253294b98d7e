#include "game/game_types.h"

#include "engine/engine_types.h"
#include "game/core/flow_types.h"
#include "game/core/level_types.h"
#include "game/driver/distance_types.h"
#include "game/driver/driver_types.h"
#include "game/meta/meta_types.h"
#include "game/presentation/car_look_types.h"
#include "game/presentation/presentation_types.h"
#include "game/presentation/sound_types.h"
#include "game/progression/progression_types.h"
#include "game/services/service_types.h"
#include "game/ui/hud_types.h"
#include "game/ui/money_types.h"
#include "game/ui/screen_types.h"
#include "game/ui/ui_types.h"
#include "game/vehicle/vehicle_types.h"
#include "game/vehicle/wall_types.h"

namespace game {

void RegisterGameTypes() {
  engine::RegisterEngineTypes();
  RegisterFlowTypes();
  RegisterLevelTypes();
  RegisterProgressionTypes();
  RegisterVehicleTypes();
  RegisterDriverTypes();
  RegisterDistanceTypes();
  RegisterWallTypes();
  RegisterPresentationTypes();
  RegisterUiElementTypes();
  RegisterHudTypes();
  RegisterScreenTypes();
  RegisterMoneyTypes();
  RegisterSoundTypes();
  RegisterCarLookTypes();
  RegisterServiceTypes();
  RegisterMetaTypes();
}

}  // namespace game
