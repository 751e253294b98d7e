/*
 * Binds the core game classes to their content names, using two registries: components go to
 * engine::Types(), the level asset to engine::AssetTypes().
 */
#include "game/core/core_types.h"

#include "engine/core/type_registry.h"
#include "engine/data/asset.h"
#include "game/core/ad_facade.h"
#include "game/core/event_listener.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/core/global_action_controller.h"
#include "game/core/level_controller.h"
#include "game/core/level_data.h"
#include "game/core/level_manager.h"
#include "game/core/remote_parameters.h"
#include "game/core/text_controller.h"

namespace game {

void RegisterCoreTypes() {
  engine::TypeRegistry& types = engine::Types();
  // This entry and the next three also stand in RegisterFlowTypes with the same names, so a
  // changed name has to be changed in both.
  types.RegisterComponent<GlobalActionController>("GlobalActionController");
  types.RegisterComponent<EventListener>("EventListener");
  types.RegisterComponent<GameController>("GameController");
  types.RegisterComponent<GameManager>("GameManager");
  types.RegisterComponent<LevelManager>("LevelManager");
  types.RegisterComponent<LevelController>("LevelController");
  types.RegisterComponent<RemoteParameters>("RemoteParameters");
  // LevelData is an asset, not a component, hence the other registry.
  engine::AssetTypes().Register<LevelData>("LevelData");
  types.RegisterComponent<TarvoAdvManager>("TarvoAdvManager");
  types.RegisterComponent<TextController>("TextController");
}

}  // namespace game
