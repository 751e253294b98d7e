// Getting store items: buying with money in one save transaction (also when
// the process dies half-way), and unlocking with the ad facade's rewarded advert.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "game/core/prefs_x.h"
#include "game/meta/store_purchase.h"
#include "store_scene.h"

namespace {

using game::StoreController;
using game::StoreItemType;
using store_test::StoreScene;

// The lookup is dereferenced without a null check, so the key must belong to an item that Shop()
// puts in a library.
game::StoreItem& Item(StoreScene& scene, std::string_view key) {
  return *scene.store->RequestItemWithKey(key);
}

TEST(StorePurchase, MoneyBuysALockedMoneyItemAndSelectsItOtherwiseNothingChanges) {
  const struct {
    const char* key;
    int money;
    bool bought;
    int moneyAfter;
  } cases[] = {
      {"shiba", 300, true, 0},     // exactly the price
      {"shiba", 299, false, 299},  // one short
      {"pug", 300, false, 300},    // already owned
      {"corgi", 300, false, 300},  // a rewarded item is not for sale
  };
  for (const auto& c : cases) {
    // Each case gets a new world with an in-memory save, so the balance starts at 0 and
    // EarnMoney(c.money) makes it exactly c.money.
    StoreScene scene;
    scene.Build();
    scene.game->EarnMoney(c.money);
    EXPECT_EQ(game::BuyWithMoney(scene.world, Item(scene, c.key)), c.bought) << c.key << " with " << c.money;
    EXPECT_EQ(scene.game->Money(), c.moneyAfter) << c.key;
    // The saved balance is compared as well as the live one: after 299 and a refusal both read
    // 299, after a purchase at 300 both read 0.
    EXPECT_EQ(scene.prefs().GetInt(game::GameController::MoneySaveKey), c.moneyAfter) << c.key;
    EXPECT_EQ(scene.store->GetActiveItemOfType(StoreItemType::Dogs)->Key, c.bought ? c.key : "pug") << c.key;
  }
}

TEST(StorePurchase, ARewardedAdvertUnlocksAndSelectsItsItemOnceItCompletes) {
  StoreScene scene;
  scene.Build();
  int done = 0;
  EXPECT_TRUE(game::UnlockWithRewardedAdvert(*scene.store, Item(scene, "blue"), [&] { ++done; }));
  EXPECT_EQ(done, 1) << "with no ad network the advert completes at once";
  EXPECT_TRUE(scene.store->IsUnlocked("blue"));
  EXPECT_EQ(scene.store->GetActiveItemOfType(StoreItemType::Cats)->Key, "blue");
  // This advert is shown without a request, so a completion callback left over from the first one
  // would raise the count to 2.
  scene.ads->ShowRewarded();
  EXPECT_EQ(done, 1) << "one completion per request";

  EXPECT_FALSE(game::UnlockWithRewardedAdvert(*scene.store, Item(scene, "shiba"))) << "a money item";
  EXPECT_FALSE(game::UnlockWithRewardedAdvert(*scene.store, Item(scene, "blue"))) << "already owned";
  EXPECT_FALSE(scene.store->IsUnlocked("shiba"));
}

// The purchase dies at each point where something has been written; the save
// must then hold the whole purchase or none of it.
TEST(StorePurchase, APurchaseKilledAtAnyPointLeavesTheMoneyAndTheUnlockTogether) {
  enum class KillPoint { AfterMoney, AfterUnlock, AfterSelection, AfterReturn };
  const struct {
    KillPoint point;
    const char* name;
    bool kept;
  } cases[] = {{KillPoint::AfterMoney, "after the money is spent", false},
               {KillPoint::AfterUnlock, "after the unlock", false},
               {KillPoint::AfterSelection, "after the selection", false},
               {KillPoint::AfterReturn, "after the purchase returned", true}};
  for (const auto& c : cases) {
    // The process id and clock reading give each case its own directory, so no case opens the save
    // of another.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("dragrace-store-kill-" + std::to_string(getpid()) + "-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "prefs.sqlite3";
    {
      // The inner scope destroys this scene before the fork, so the child opens the save itself
      // instead of inheriting an open one.
      StoreScene scene(file);
      scene.Build();
      scene.game->EarnMoney(400);
    }
    if (const pid_t child = fork(); child == 0) {
      StoreScene scene(file);
      scene.Build();
      const auto die = [] { _exit(0); };  // no destructor runs, as with a kill
      // The listeners are added after Build, so signals raised while the scene starts cannot end
      // the child before the purchase.
      switch (c.point) {
        case KillPoint::AfterMoney:
          scene.game->OnMoneyChanged.Add([&](int) { die(); });
          break;
        case KillPoint::AfterUnlock:
          scene.store->OnItemUnlocked.Add([&](StoreItemType, game::StoreItem*) { die(); });
          break;
        case KillPoint::AfterSelection:
          scene.store->OnItemSelected.Add([&](StoreItemType, game::StoreItem*) { die(); });
          break;
        case KillPoint::AfterReturn:
          break;
      }
      game::BuyWithMoney(scene.world, Item(scene, "shiba"));
      // AfterReturn ends here. A kill point whose event never fired would also end here, with the
      // purchase complete, and then fail the checks that expect 400 and a locked shiba. It also
      // keeps the child from running the parent's checks.
      die();
    } else {
      int status = 0;
      // The parent opens the save only once the child is gone. WIFEXITED is false if a signal
      // ended the child, so a crash is not taken for the planned exit.
      waitpid(child, &status, 0);
      ASSERT_TRUE(WIFEXITED(status)) << c.name;
    }
    StoreScene scene(file);
    scene.Build();
    // A kept purchase leaves 400 - 300 = 100; one that was cut short must read as if it had never
    // begun.
    EXPECT_EQ(scene.game->Money(), c.kept ? 100 : 400) << c.name;
    EXPECT_EQ(scene.store->IsUnlocked("shiba"), c.kept) << c.name;
    EXPECT_EQ(scene.store->GetActiveItemOfType(StoreItemType::Dogs)->Key, c.kept ? "shiba" : "pug") << c.name;
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
