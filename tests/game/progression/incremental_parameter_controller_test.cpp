// The upgrade registry: set-up checks, the index by GUID, the rank deposit
// that runs before every other listener, the purchase event, and the shipped
// configuration.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/data/content.h"
#include "game/progression/progression_types.h"
#include "upgrade_scene.h"

namespace {

using game::IncrementalParameterController;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using upgrade_test::Json;
using upgrade_test::UpgradeScene;

TEST(IncrementalParameterController, WalkthroughOfAPurchaseAsItsListenersHearIt) {
  UpgradeScene scene(Json::object(), 500);
  IncrementalParameterController& upgrades = *scene.upgrades;

  // The registry indexes the three parameters by GUID.
  const auto& byGuid = upgrades.parameters();
  ASSERT_EQ(byGuid.size(), 3u);
  EXPECT_EQ(byGuid.at("gear-guid"), &upgrades.gear);
  EXPECT_EQ(byGuid.at("extraction-guid"), &upgrades.extraction);
  EXPECT_EQ(byGuid.at("income-guid"), &upgrades.income);

  // Listeners that subscribe later, as the buttons and the rank do before their first frame.
  std::vector<std::string> heard;
  scene.game->OnMoneyChanged.Add([&](int money) { heard.push_back("money " + std::to_string(money)); });
  scene.ranks->ranks[0].onDepositMoneyChanged()->Add(
      [&](int amount) { heard.push_back("deposit " + std::to_string(amount)); });
  upgrades.extraction.OnLevelChanged.Add(
      [&](int level) { heard.push_back("level " + std::to_string(level)); });
  upgrades.OnParamterUpgrade.Add([&](const std::string& name) { heard.push_back("upgrade " + name); });

  // Buying: the money goes first, the rank deposit comes before any other
  // listener of the level, and the purchase is announced by name last.
  upgrades.extraction.BuyNextLevel();
  EXPECT_THAT(heard, ElementsAre("money 400", "deposit 1", "level 1", "upgrade Extraction"));
}

TEST(IncrementalParameterController, EveryLevelChangeOfAnyParameterDepositsExactlyOne) {
  UpgradeScene scene(Json::object(), 1000);
  IncrementalParameterController& upgrades = *scene.upgrades;
  upgrades.gear.BuyNextLevel();
  upgrades.income.BuyNextLevel();
  upgrades.extraction.SetLevel(2);  // a jump of two levels still counts once
  EXPECT_EQ(scene.deposited(), 3);
}

TEST(IncrementalParameterController, BrokenConfigurationStopsTheSetUpAndIsLogged) {
  struct Case {
    const char* what;
    const char* patch;
    const char* message;
  };
  const Case cases[] = {
      {"more prices than levels", R"({"income": {"prices": [1, 2, 3]}})",
       "Number of levels and prices must be equal"},
      {"a repeated guid", R"({"income": {"guid": "gear-guid"}})",
       "Parameter guid \"gear-guid\" is used twice"},
      {"a missing guid", R"({"extraction": {"guid": ""}})", "Parameter \"Extraction\" has no guid"},
  };
  for (const Case& c : cases) {
    UpgradeScene scene(Json::parse(c.patch), 1000);
    EXPECT_THAT(scene.upgrades->parameters(), IsEmpty()) << c.what;
    EXPECT_TRUE(scene.world.log.Contains(c.message)) << c.what;
    scene.upgrades->gear.BuyNextLevel();
    EXPECT_EQ(scene.deposited(), 0) << c.what << ": no upgrade counts towards the rank";
    EXPECT_EQ(scene.upgrades->gear.Level(), 1) << c.what << ": the levels themselves still work";
  }
}

TEST(IncrementalParameterController, TheShippedUpgradesMakeAPlayableEconomy) {
  game::RegisterProgressionTypes();
  engine::World world;
  auto& content = world.SetService(std::make_unique<engine::Content>(world, engine::DefaultContentRoot()));
  ASSERT_NE(content.Instantiate(content.Prefab("prefabs/progression/incremental_parameters.prefab.json")),
            nullptr);
  EXPECT_EQ(world.log.ErrorCount(), 0) << "the prefab reads and sets up cleanly";
  auto* upgrades = IncrementalParameterController::Instance(world);
  ASSERT_NE(upgrades, nullptr);
  ASSERT_EQ(upgrades->parameters().size(), 3u);

  for (const auto& [guid, p] : upgrades->parameters()) {
    EXPECT_EQ(guid.size(), 36u) << p->name;
    EXPECT_GE(p->NumberOfLevels(), 20) << p->name;
    // The first step costs one to two early runs (40-80 money each).
    EXPECT_GE(p->GetNextLevelPrice(), 40) << p->name;
    EXPECT_LE(p->GetNextLevelPrice(), 160) << p->name;
    int previous = 0;
    for (int level = 0; level + 1 < p->NumberOfLevels(); ++level) {
      p->SetLevel(level);
      EXPECT_GT(p->GetNextLevelPrice(), previous) << p->name << " level " << level;
      previous = p->GetNextLevelPrice();
    }
  }
  auto& gear = upgrades->gear;
  gear.SetLevel(0);
  EXPECT_GE(gear.GetLastUnlockedGearIndex(), 2) << "a fresh save drives at least three gears";
  EXPECT_TRUE(std::is_sorted(gear.gearUnlockLevels.begin(), gear.gearUnlockLevels.end()));
  EXPECT_LT(gear.gearUnlockLevels.back(), gear.NumberOfLevels());
  EXPECT_EQ(static_cast<int>(gear.accelerationMultipliers.size()), gear.NumberOfLevels());
}

}  // namespace
