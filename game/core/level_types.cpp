/*
 * Fills two separate registries, components through Types and the LevelData asset through
 * AssetTypes; the strings must match the names in content, such as the "type" the params tool
 * searches for.
 */
#include "game/core/level_types.h"

#include "engine/core/type_registry.h"
#include "engine/data/asset.h"
#include "game/core/level_controller.h"
#include "game/core/level_data.h"
#include "game/core/level_manager.h"
#include "game/core/remote_parameters.h"

namespace game {

void RegisterLevelTypes() {
  engine::TypeRegistry& types = engine::Types();
  types.RegisterComponent<LevelManager>("LevelManager");
  types.RegisterComponent<LevelController>("LevelController");
  types.RegisterComponent<RemoteParameters>("RemoteParameters");
  engine::AssetTypes().Register<LevelData>("LevelData");
}

}  // namespace game
