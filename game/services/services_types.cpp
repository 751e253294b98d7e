/*
 * Enters the service components in the engine's type registry. Each name is a string separate from
 * the class, so renaming a class in code does not change the name it is registered under.
 */
#include "game/services/services_types.h"

#include "engine/core/type_registry.h"
#include "game/services/game_controller_stats.h"
#include "game/services/quolla_tarvo_controller.h"
#include "game/services/social_manager.h"
#include "game/services/stats_controller.h"

namespace game {

void RegisterServicesTypes() {
  engine::TypeRegistry& types = engine::Types();
  types.RegisterComponent<QuollaTarvoController>("QuollaTarvoController");
  types.RegisterComponent<SocialManager>("SocialManager");
  types.RegisterComponent<GameControllerStats>("GameControllerStats");
  types.RegisterComponent<StatsController>("StatsController");
}

}  // namespace game
