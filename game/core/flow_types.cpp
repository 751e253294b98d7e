/*
 * Registers the game-flow components under their content names. RegisterCoreTypes repeats the
 * first four pairs, so their names must stay equal in both; DestroyWhenInvisible is registered
 * here and not there.
 */
#include "game/core/flow_types.h"

#include "engine/core/type_registry.h"
#include "game/core/destroy_when_invisible.h"
#include "game/core/event_listener.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/core/global_action_controller.h"

namespace game {

void RegisterFlowTypes() {
  engine::TypeRegistry& types = engine::Types();
  types.RegisterComponent<GlobalActionController>("GlobalActionController");
  types.RegisterComponent<EventListener>("EventListener");
  types.RegisterComponent<GameController>("GameController");
  types.RegisterComponent<GameManager>("GameManager");
  types.RegisterComponent<DestroyWhenInvisible>("DestroyWhenInvisible");
}

}  // namespace game
