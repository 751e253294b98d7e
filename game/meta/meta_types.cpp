/*
 * Ties the type names used in content to the C++ classes behind them. Components and data assets
 * go to two separate registries, so a new type has to be added to the one that matches its kind.
 */
#include "game/meta/meta_types.h"

#include "engine/core/type_registry.h"
#include "engine/data/asset.h"
#include "game/meta/leader_board_controller.h"
#include "game/meta/leader_board_data.h"
#include "game/meta/leader_board_node.h"
#include "game/meta/level_end_leader_board.h"
#include "game/meta/pet_dresser.h"
#include "game/meta/replay_theater.h"
#include "game/meta/rewarded_offer.h"
#include "game/meta/selected_pet_view.h"
#include "game/meta/store_controller.h"
#include "game/meta/store_entry_button.h"
#include "game/meta/store_item.h"
#include "game/meta/store_item_cell.h"
#include "game/meta/store_screen.h"
#include "game/meta/tutorial_controller.h"

namespace game {

// There is no guard here against a second call: each call runs every registration again, and
// repeating it relies on the registries accepting the same name twice.
void RegisterMetaTypes() {
  engine::TypeRegistry& types = engine::Types();
  // The string is the name content refers to, so changing it breaks existing content even though
  // the code still builds.
  types.RegisterComponent<LeaderBoardController>("LeaderBoardController");
  types.RegisterComponent<LeaderBoardNode>("LeaderBoardNode");
  types.RegisterComponent<LevelEndLeaderBoard>("LevelEndLeaderBoard");
  engine::AssetTypes().Register<LeaderBoardData>("LeaderBoardData");
  types.RegisterComponent<StoreController>("StoreController");
  types.RegisterComponent<StoreScreen>("StoreScreen");
  types.RegisterComponent<StoreItemCell>("StoreItemCell");
  types.RegisterComponent<StoreEntryButton>("StoreEntryButton");
  types.RegisterComponent<RewardedOffer>("RewardedOffer");
  types.RegisterComponent<SelectedPetView>("SelectedPetView");
  types.RegisterComponent<PetDresser>("PetDresser");
  engine::AssetTypes().Register<DogsData>("DogsData");
  engine::AssetTypes().Register<CatsData>("CatsData");
  types.RegisterComponent<TutorialController>("TutorialController");
  types.RegisterComponent<ReplayTheater>("ReplayTheater");
}

}  // namespace game
