#include "game/vehicle/vehicle_types.h"

#include "engine/core/type_registry.h"
#include "game/vehicle/bot_player.h"
#include "game/vehicle/experimenta_vc.h"
#include "game/vehicle/speed_debugger.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

void RegisterVehicleTypes() {
  engine::TypeRegistry& types = engine::Types();
  types.RegisterComponent<GearBox>("GearBox");
  types.RegisterComponent<VehicleController>("VehicleController");
  types.RegisterComponent<BotPlayer>("BotPlayer");
  types.RegisterComponent<SpeedDebugger>("SpeedDebugger");
  types.RegisterComponent<TimeGod>("TimeGod");
  types.RegisterComponent<ExperimentaVC>("ExperimentaVC");
}

}  // namespace game
