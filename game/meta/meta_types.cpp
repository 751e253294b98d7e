#include "game/meta/meta_types.h"

#include "engine/core/type_registry.h"
#include "engine/data/asset.h"
#include "game/meta/leader_board_controller.h"
#include "game/meta/leader_board_data.h"
#include "game/meta/leader_board_node.h"
#include "game/meta/level_end_leader_board.h"

namespace game {

void RegisterMetaTypes() {
  engine::TypeRegistry& types = engine::Types();
  types.RegisterComponent<LeaderBoardController>("LeaderBoardController");
  types.RegisterComponent<LeaderBoardNode>("LeaderBoardNode");
  types.RegisterComponent<LevelEndLeaderBoard>("LevelEndLeaderBoard");
  engine::AssetTypes().Register<LeaderBoardData>("LeaderBoardData");
}

}  // namespace game
