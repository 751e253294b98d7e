#pragma once
// Test scaffolding for the store: a session and a store built in one batch, as
// a loaded scene is, with items made in code. The save is in memory unless a
// file is named, so a test can stop the store and start it again on the same
// save (a relaunch).
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/storage/world_prefs.h"
#include "game/core/ad_facade.h"
#include "game/core/game_controller.h"
#include "game/meta/meta_types.h"
#include "game/meta/store_controller.h"

namespace store_test {

inline constexpr double kFrame = 1.0 / 60.0;

// One item to put in a library page.
struct ItemSpec {
  std::string key;
  int price = 0;
  bool unlockedAtStart = false;
};

// One page of items of the library's kind.
struct PageSpec {
  game::StoreItemBuyMethod method = game::StoreItemBuyMethod::Money;
  std::vector<ItemSpec> items;
};

inline std::shared_ptr<game::StoreItem> MakeItem(game::StoreItemType kind, const ItemSpec& spec) {
  std::shared_ptr<game::StoreItem> item;
  if (kind == game::StoreItemType::Dogs)
    item = std::make_shared<game::DogsData>();
  else
    item = std::make_shared<game::CatsData>();
  item->Key = spec.key;
  item->Price = spec.price;
  item->UnlockedAtStart = spec.unlockedAtStart;
  return item;
}

inline game::StoreItemLibrary MakeLibrary(game::StoreItemType kind, const std::vector<PageSpec>& pages) {
  game::StoreItemLibrary library;
  library.itemType = kind;
  for (const PageSpec& spec : pages) {
    game::StorePage page;
    page.storeItemBuyMethod = spec.method;
    for (const ItemSpec& item : spec.items) page.PageItems.push_back({item.key, MakeItem(kind, item)});
    library.libraryPages.push_back(std::move(page));
  }
  return library;
}

// The usual shop: a free starting dog and cat, two dogs for money, two cats for money, and a rewarded page
// of each kind.
inline std::vector<game::StoreItemLibrary> Shop() {
  using game::StoreItemBuyMethod;
  using game::StoreItemType;
  return {
      MakeLibrary(StoreItemType::Dogs,
                  {{StoreItemBuyMethod::Money, {{"pug", 0, true}, {"shiba", 300}, {"husky", 500}}},
                   {StoreItemBuyMethod::Rewarded, {{"corgi", 100}}}}),
      MakeLibrary(StoreItemType::Cats, {{StoreItemBuyMethod::Money, {{"ginger", 0, true}, {"black", 300}}},
                                        {StoreItemBuyMethod::Rewarded, {{"blue", 100}}}})};
}

inline std::vector<game::StoreItemMetaData> MetaData(const std::string& dogStart = "pug",
                                                     const std::string& catStart = "ginger") {
  game::StoreItemMetaData dogs, cats;
  dogs.ItemType = game::StoreItemType::Dogs;
  dogs.UniqueSaveKey = "selected_dog";
  dogs.StartKey = dogStart;
  cats.ItemType = game::StoreItemType::Cats;
  cats.UniqueSaveKey = "selected_cat";
  cats.StartKey = catStart;
  return {dogs, cats};
}

class StoreScene {
 public:
  engine::World world;
  game::GameController* game = nullptr;
  game::StoreController* store = nullptr;
  game::TarvoAdvManager* ads = nullptr;

  // `saveFile` empty: an in-memory save.
  explicit StoreScene(const std::filesystem::path& saveFile = {}) {
    game::RegisterMetaTypes();
    world.log.SetEcho(false);
    if (!saveFile.empty()) world.SetService(engine::Prefs::OpenFile(saveFile, world.log));
  }

  engine::Prefs& prefs() { return engine::PrefsOf(world); }

  // Builds the session, the ad facade and the store; `configure` runs before any Awake, as a scene's values
  // would apply. Without it the store gets Shop() and MetaData().
  StoreScene& Build(const std::function<void(game::StoreController&)>& configure = {}) {
    world.BeginBatch();
    engine::GameObject& go = world.CreateGameObject("Game");
    game = &go.AddComponent<game::GameController>();
    ads = &go.AddComponent<game::TarvoAdvManager>();
    store = &world.CreateGameObject("Store").AddComponent<game::StoreController>();
    if (configure) {
      configure(*store);
    } else {
      store->Libraries = Shop();
      store->ItemMetaData = MetaData();
    }
    world.EndBatch();
    world.Frame(kFrame);
    return *this;
  }
};

}  // namespace store_test
