/*
 * Puts the gear box, the car, the bot, the debug aids and the wall components into the engine's
 * type registry under the names content uses. The last four entries repeat those of
 * RegisterWallTypes, so both lists must pair each name with the same component type.
 */
#include "game/vehicle/vehicle_types.h"

#include "engine/core/type_registry.h"
#include "game/vehicle/bot_player.h"
#include "game/vehicle/experimenta_vc.h"
#include "game/vehicle/particle_trigger.h"
#include "game/vehicle/physic_release.h"
#include "game/vehicle/ragdoll_killer.h"
#include "game/vehicle/speed_debugger.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/wall.h"

namespace game {

void RegisterVehicleTypes() {
  engine::TypeRegistry& types = engine::Types();
  types.RegisterComponent<GearBox>("GearBox");
  types.RegisterComponent<VehicleController>("VehicleController");
  types.RegisterComponent<BotPlayer>("BotPlayer");
  types.RegisterComponent<SpeedDebugger>("SpeedDebugger");
  types.RegisterComponent<TimeGod>("TimeGod");
  types.RegisterComponent<ExperimentaVC>("ExperimentaVC");
  types.RegisterComponent<Wall>("Wall");
  types.RegisterComponent<PhysicRelease>("PhysicRelease");
  types.RegisterComponent<ParticleTrigger>("ParticleTrigger");
  types.RegisterComponent<RagdollKiller>("RagdollKiller");
}

}  // namespace game
