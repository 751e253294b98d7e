// The store: what it unlocks, selects and stores, the listings a store screen
// asks for, the rewarded offers, CanAffordNewHead, and what it does with keys
// that name no item.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <fstream>

#include "engine/data/content.h"
#include "game/core/prefs_x.h"
#include "game/game_types.h"
#include "store_scene.h"

namespace {

using game::PrefsX;
using game::StoreController;
using game::StoreItemBuyMethod;
using game::StoreItems;
using game::StoreItemType;
using store_test::StoreScene;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the listing's order, so ElementsAre on the result checks the order as well as the content.
// Each pointer is dereferenced unchecked: a listing must not hold null.
std::vector<std::string> Keys(const StoreItems& items) {
  std::vector<std::string> keys;
  for (const game::StoreItem* item : items) keys.push_back(item->Key);
  return keys;
}

// Reads the list back from the prefs instead of from StoreController's own UnlockedItems, so an
// expectation on it fails when a change was made in memory but not written.
std::vector<std::string> Stored(engine::Prefs& prefs, std::string_view key) {
  return PrefsX::GetStringArray(prefs, key);
}

// A save file of its own, removed with the test.
struct SaveFile {
  // The process id separates test processes running side by side, and the clock count separates
  // the saves made within one process.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("dragrace-store-" + std::to_string(getpid()) + "-" +
                               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  // Built from dir, so it must stay declared after it: members are initialised in declaration
  // order. Only the directory is created up front; the database file does not exist until a scene
  // opens it.
  std::filesystem::path file = dir / "prefs.sqlite3";
  SaveFile() { std::filesystem::create_directories(dir); }
  // Tests declare the SaveFile ahead of their scenes, so it is destroyed after them and the
  // directory goes once the scenes are gone.
  ~SaveFile() { std::filesystem::remove_all(dir); }
};

// The inner block ends the first scene before the second opens the same file, so what the second
// start knows of "shiba" can only have come from disk.
TEST(StoreController, WalkthroughOfAFirstStartABuyAndTheNextStart) {
  SaveFile save;
  {
    // A fresh install: the starting pets are owned and selected, and the selections are stored at once.
    StoreScene scene(save.file);
    scene.Build();
    StoreController& store = *scene.store;
    EXPECT_THAT(store.UnlockedItems, ElementsAre("pug", "ginger"));
    EXPECT_EQ(store.GetActiveItemOfType(StoreItemType::Dogs)->Key, "pug");
    EXPECT_EQ(scene.prefs().GetString("selected_dog"), "pug");
    EXPECT_EQ(scene.prefs().GetString("selected_cat"), "ginger");
    // Starting up stores the selections but not the unlock list; that key first appears with the
    // first successful unlock. The refusal test below relies on this to show that a failed unlock
    // wrote nothing.
    EXPECT_FALSE(scene.prefs().HasKey(StoreController::UNLOCKED_ITEMS_SAVE_KEY)) << "nothing unlocked yet";

    // A head is unlocked and selected: the whole list is stored, the selection too, and listeners hear it.
    std::vector<std::string> heard;
    // Added after Build, so the selections made at start are not heard and the list holds just the
    // one made below.
    store.OnItemSelected.Add([&](StoreItemType, game::StoreItem* item) { heard.push_back(item->Key); });
    EXPECT_TRUE(store.UnlockItem("shiba"));
    store.SelectItem("shiba", StoreItemType::Dogs);
    EXPECT_THAT(heard, ElementsAre("shiba"));
    // The start items are written along with the new key, since a stored list replaces the
    // configured one on the next start.
    EXPECT_THAT(Stored(scene.prefs(), StoreController::UNLOCKED_ITEMS_SAVE_KEY),
                ElementsAre("pug", "ginger", "shiba"));
    EXPECT_TRUE(store.IsSelected(*store.RequestItemWithKey("shiba")));
  }
  // The next start reads it all back.
  StoreScene scene(save.file);
  scene.Build();
  EXPECT_TRUE(scene.store->IsUnlocked("shiba"));
  EXPECT_EQ(scene.store->GetActiveItemOfType(StoreItemType::Dogs)->Key, "shiba");
}

TEST(StoreController, AStoredUnlockListReplacesTheConfiguredOneAndStartItemsAreAddedAgain) {
  SaveFile save;
  {
    StoreScene scene(save.file);
    scene.Build([](StoreController& store) {
      store.Libraries = store_test::Shop();
      store.ItemMetaData = store_test::MetaData();
      store.UnlockedItems = {"husky"};
    });
    // The configured key keeps its place at the front and the start items are appended behind it.
    EXPECT_THAT(scene.store->UnlockedItems, ElementsAre("husky", "pug", "ginger"));
    // This unlock is what puts the whole list, "husky" included, into the save for the second
    // scene to find.
    scene.store->UnlockItem("black");
  }
  StoreScene scene(save.file);
  scene.Build([](StoreController& store) {
    store.Libraries = store_test::Shop();
    store.ItemMetaData = store_test::MetaData();
    store.UnlockedItems = {"shiba"};  // configured, but the stored list wins
  });
  // Same order as stored, with "black" last. The start items are already in the stored list, so
  // adding them again must not duplicate them.
  EXPECT_THAT(scene.store->UnlockedItems, ElementsAre("husky", "pug", "ginger", "black"));
  EXPECT_FALSE(scene.store->IsUnlocked("shiba"));
}

TEST(StoreController, UnlockingAnOwnedOrUnknownKeyReturnsFalseAndStoresNothing) {
  StoreScene scene;
  scene.Build();
  StoreController& store = *scene.store;
  for (const char* key : {"pug", "nobody", ""}) {
    EXPECT_FALSE(store.UnlockItem(key)) << key;
    // Checked inside the loop, while the key is still absent: after the first successful unlock
    // below, its presence would no longer tell a refused call from an accepted one.
    EXPECT_FALSE(scene.prefs().HasKey(StoreController::UNLOCKED_ITEMS_SAVE_KEY)) << key;
  }
  EXPECT_TRUE(store.UnlockItem("husky"));
  // The second attempt meets a key that is now owned; the stored list after it still names "husky"
  // once.
  EXPECT_FALSE(store.UnlockItem("husky"));
  EXPECT_THAT(Stored(scene.prefs(), StoreController::UNLOCKED_ITEMS_SAVE_KEY),
              ElementsAre("pug", "ginger", "husky"));
}

TEST(StoreController, KeysThatNameNoItemAreRefusedQuietly) {
  StoreScene scene;
  scene.Build();
  StoreController& store = *scene.store;
  EXPECT_EQ(store.RequestItemWithKey("nobody"), nullptr);
  EXPECT_EQ(store.RequestUnlockedItem("husky"), nullptr) << "known but locked";
  // Count doubles as the answer for a key with no item, so callers must check for it before using
  // the result as a kind.
  EXPECT_EQ(store.GetItemTypeOfKey("nobody"), StoreItemType::Count);
  // "blue" is still locked here: the kind is looked up among the configured items, not the owned
  // ones.
  EXPECT_EQ(store.GetItemTypeOfKey("blue"), StoreItemType::Cats);
  EXPECT_FALSE(store.IsUnlocked("nobody"));
  // Asking for an unknown key is an ordinary question and logs nothing, unlike an unknown key
  // found in the save or the configuration.
  EXPECT_EQ(scene.world.log.WarningCount(), 0);
}

TEST(StoreController, OnlyAnOwnedItemOfTheNamedKindIsSelected) {
  StoreScene scene;
  scene.Build();
  StoreController& store = *scene.store;
  // Owned first, so that the refusal of "black" as a dog below can only come from its kind and not
  // from its being locked.
  store.UnlockItem("black");
  int heard = 0;
  store.OnItemSelected.Add([&](StoreItemType, game::StoreItem*) { ++heard; });
  const struct {
    const char* key;
    StoreItemType kind;
  } refused[] = {{"husky", StoreItemType::Dogs},  // locked
                 {"black", StoreItemType::Dogs},  // a cat named as a dog
                 {"nobody", StoreItemType::Dogs}};
  for (const auto& c : refused) store.SelectItem(c.key, c.kind);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(store.GetActiveItemOfType(StoreItemType::Dogs)->Key, "pug");
  // The same key that was refused as a dog goes through under its own kind, is announced once and
  // is stored under the cats' key.
  store.SelectItem("black", StoreItemType::Cats);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(scene.prefs().GetString("selected_cat"), "black");
}

TEST(StoreController, ListingsKeepTheConfiguredOrderAndLockedOnesComeCheapestFirst) {
  StoreScene scene;
  scene.Build();
  StoreController& store = *scene.store;
  // "corgi" comes last here but first among the locked dogs below: this listing follows the
  // library, the locked one follows the price and drops the owned "pug".
  EXPECT_THAT(Keys(store.GetItemsByType(StoreItemType::Dogs)), ElementsAre("pug", "shiba", "husky", "corgi"));
  // Listings by method cross the kinds: "corgi" is a dog and "blue" a cat. The locked one below
  // likewise sorts the cat "black" by price between two dogs.
  EXPECT_THAT(Keys(store.GetItemsByMethod(StoreItemBuyMethod::Rewarded)), ElementsAre("corgi", "blue"));
  EXPECT_THAT(Keys(store.GetLockedItemsByType(StoreItemType::Dogs)), ElementsAre("corgi", "shiba", "husky"));
  EXPECT_THAT(Keys(store.GetLockedItemsByMethod(StoreItemBuyMethod::Money)),
              ElementsAre("shiba", "black", "husky"));
  store.HackStore();
  EXPECT_THAT(store.GetLockedItemsByType(StoreItemType::Cats), IsEmpty());
  // Seven is the whole shop: two start items, three more for money and two rewarded ones.
  // Unlocking them all also reaches the save, not just the list in memory.
  EXPECT_EQ(Stored(scene.prefs(), StoreController::UNLOCKED_ITEMS_SAVE_KEY).size(), 7u);
}

TEST(StoreController, RewardedOffersGoCheapestFirstSkippingRejectedOnesUntilTheRejectionsAreCleared) {
  StoreScene scene;
  // "c" is configured first but costs 5 against 0 for the others, so an offer in configured order
  // would fail. "a" and "b" tie on price to show that a tie still yields both, one after the
  // other.
  scene.Build([](StoreController& store) {
    store.Libraries = {
        store_test::MakeLibrary(StoreItemType::Dogs,
                                {{StoreItemBuyMethod::Money, {{"pug", 0, true}}},
                                 {StoreItemBuyMethod::Rewarded, {{"c", 5}, {"a", 0}, {"b", 0}}}}),
        store_test::MakeLibrary(StoreItemType::Cats, {{StoreItemBuyMethod::Money, {{"ginger", 0, true}}}})};
    store.ItemMetaData = store_test::MetaData();
  });
  StoreController& store = *scene.store;
  const auto offer = [&] {
    const game::StoreItem* item = store.GetNextLockedNonRejectedRewardedItem();
    return item ? item->Key : std::string("none");
  };
  const std::string first = offer();
  // Either of the tied items may come first; what is fixed is that, once it is rejected, the other
  // follows before "c".
  EXPECT_TRUE(first == "a" || first == "b") << first;
  store.MarkItemAsRejected(first);
  const std::string second = offer();
  EXPECT_EQ(second, first == "a" ? "b" : "a");
  store.MarkItemAsRejected(second);
  EXPECT_EQ(offer(), "c");
  store.MarkItemAsRejected("c");
  store.MarkItemAsRejected("c");
  // With its three rewarded items rejected the store returns null, which the lambda turns into
  // "none"; the locked items are not offered a second time.
  EXPECT_EQ(offer(), "none");
  EXPECT_EQ(Stored(scene.prefs(), StoreController::REJECTED_ITEM_SAVE_KEY).size(), 3u)
      << "rejected twice, stored once";
  store.ClearAllRejectedKeys();
  // Clearing removes the key itself instead of storing an empty list.
  EXPECT_FALSE(scene.prefs().HasKey(StoreController::REJECTED_ITEM_SAVE_KEY));
  EXPECT_TRUE(offer() == "a" || offer() == "b");
}

TEST(StoreController, ANewHeadIsAffordableFromTheCheapestLockedDogsPriceOnUntilEveryDogForMoneyIsOwned) {
  // 299 and 300 lie on either side of the cheaper locked dog's price. The rewarded dog at 0 and
  // the cat at 1 are within reach of 299, so a check that counted either of them would wrongly say
  // yes in that case.
  const struct {
    int money;
    bool allDogsOwned;
    bool affordable;
  } cases[] = {
      {0, false, false}, {299, false, false}, {300, false, true}, {5000, false, true}, {5000, true, false}};
  for (const auto& c : cases) {
    // A new scene for each case, because money and unlocks would otherwise carry over to the next
    // one.
    StoreScene scene;
    scene.Build([](StoreController& store) {
      store.Libraries = {
          store_test::MakeLibrary(StoreItemType::Dogs,
                                  {{StoreItemBuyMethod::Money, {{"pug", 0, true}, {"b", 500}, {"a", 300}}},
                                   {StoreItemBuyMethod::Rewarded, {{"free", 0}}}}),
          store_test::MakeLibrary(StoreItemType::Cats,
                                  {{StoreItemBuyMethod::Money, {{"ginger", 0, true}, {"cheap", 1}}}})};
      store.ItemMetaData = store_test::MetaData();
    });
    scene.game->EarnMoney(c.money);
    if (c.allDogsOwned) {
      // With both dogs for money owned, "free" and "cheap" are still locked, yet 5000 must not
      // make a new head affordable.
      scene.store->UnlockItem("a");
      scene.store->UnlockItem("b");
    }
    EXPECT_EQ(scene.store->CanAffordNewHead(), c.affordable)
        << c.money << " money, all dogs owned " << c.allDogsOwned;
  }
}

TEST(StoreController, StoredOrConfiguredKeysThatNameNoItemAreDroppedWithOneWarningEach) {
  StoreScene scene;
  // The save is filled before Build because the store reads it as it starts.
  PrefsX::SetStringArray(scene.prefs(), StoreController::UNLOCKED_ITEMS_SAVE_KEY, {"shiba", "retired_dog"});
  scene.prefs().SetString("selected_dog", "retired_dog");
  scene.prefs().SetString("selected_cat", "shiba");  // an item, but not a cat
  scene.Build();
  StoreController& store = *scene.store;
  // "retired_dog" is dropped, "shiba" stays, and the start items are appended as on any start.
  EXPECT_THAT(store.UnlockedItems, ElementsAre("shiba", "pug", "ginger"));
  EXPECT_EQ(store.GetActiveItemOfType(StoreItemType::Dogs)->Key, "pug");
  EXPECT_EQ(store.GetActiveItemOfType(StoreItemType::Cats)->Key, "ginger");
  EXPECT_EQ(scene.prefs().GetString("selected_dog"), "pug") << "the fallback is stored";
  // One for the unlock list's unknown key, one for the dog selection naming that same key, and one
  // for the cat selection naming a dog: the count goes by place, not by distinct key.
  EXPECT_EQ(scene.world.log.WarningCount(), 3);
  EXPECT_TRUE(scene.world.log.Contains("\"retired_dog\""));
}

// --- Content -------------------------------------------------------------------

struct TempContent {
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("dragrace-store-content-" + std::to_string(getpid()) + "-" +
                                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  // The data folder is made here because opening an ofstream creates the file but not its missing
  // directories.
  TempContent() { std::filesystem::create_directories(root / "data"); }
  ~TempContent() { std::filesystem::remove_all(root); }
  // The temporary stream closes at the end of the statement, so the text is fully written before
  // anything loads it.
  void Write(const std::string& file, const std::string& text) const { std::ofstream(root / file) << text; }
};

TEST(StoreController, AStartKeyThatNamesNoItemIsAContentErrorNamingItsFileAndField) {
  TempContent content;
  content.Write("data/pug.asset.json", R"({"type": "DogsData", "Key": "pug", "UnlockedAtStart": true})");
  // Two mistakes in one scene: the start key "poodle" is not in the library, whose single item is
  // "pug", and ItemMetaData has no entry for Cats. One error has to report both.
  content.Write("store.scene.json",
                R"({"objects": [{"name": "Store", "components": [{"type": "StoreController",
      "Libraries": [{"itemType": "Dogs", "libraryPages": [{"PageItems": ["data/pug.asset.json"]}]}],
      "ItemMetaData": [{"ItemType": "Dogs", "UniqueSaveKey": "selected_dog", "StartKey": "poodle"}]}]}]})");
  engine::World world;
  world.log.SetEcho(false);
  game::RegisterMetaTypes();
  world.SetService(std::make_unique<engine::Content>(world, content.root));
  try {
    engine::ContentOf(world).LoadScene("store.scene.json");
    // Reached only if LoadScene did not throw. An exception of another type is not caught here and
    // fails the test as well.
    FAIL() << "the scene loaded";
  } catch (const engine::ContentError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("store.scene.json"), std::string::npos) << message;
    // The index tells which entry is wrong, so the content's author can find it in a longer list.
    EXPECT_NE(message.find("ItemMetaData[0].StartKey"), std::string::npos) << message;
    EXPECT_NE(message.find("poodle"), std::string::npos) << message;
    EXPECT_NE(message.find("no entry for Cats"), std::string::npos) << message;
  }
}

TEST(StoreController, TheShippedStoreHasSixPetsOfEachKindForMoneyAndForAdvertsAtPricesAFewRunsApart) {
  engine::World world;
  world.log.SetEcho(false);
  game::RegisterGameTypes();
  engine::GameObject* root =
      engine::ContentOf(world).Instantiate(engine::ContentOf(world).Prefab("prefabs/meta/store.prefab.json"));
  ASSERT_NE(root, nullptr);
  // The store is looked up only after one frame has run on the instantiated prefab.
  world.Frame(store_test::kFrame);
  const StoreController* store = StoreController::Instance(world);
  ASSERT_NE(store, nullptr);
  for (StoreItemType kind : {StoreItemType::Dogs, StoreItemType::Cats}) {
    const StoreItems items = store->GetItemsByType(kind);
    EXPECT_GE(items.size(), 6u);
    // The conditional below picks which counter to add to: Money goes to the first, any other
    // method to the second. Items owned from the start add 0, so each counter holds just what is
    // left to unlock.
    int money = 0, rewarded = 0;
    for (const game::StoreItem* item : items)
      (store->GetBuyMethodOf(*item) == StoreItemBuyMethod::Money ? money : rewarded) +=
          item->UnlockedAtStart ? 0 : 1;
    EXPECT_GE(money, 1);
    EXPECT_GE(rewarded, 1);
  }
  // A first run banks about 80: the first head should be a handful of runs away, not one and not twenty.
  const StoreItems locked = store->GetLockedItemsByMethod(StoreItemBuyMethod::Money);
  ASSERT_FALSE(locked.empty());
  // The locked listing is sorted by price, so its front is the cheapest. The bounds come to 240
  // and 480, both allowed.
  EXPECT_GE(locked.front()->Price, 3 * 80);
  EXPECT_LE(locked.front()->Price, 6 * 80);
  EXPECT_EQ(world.log.ErrorCount() + world.log.WarningCount(), 0);
}

}  // namespace
