// One upgrade parameter: its stored level, prices and values, buying, the two
// configuration errors, out-of-range data and the global action hook.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "game/core/global_action_controller.h"
#include "upgrade_scene.h"

namespace {

using game::IncrementalParameter;
using game::ParameterError;
using ::testing::ElementsAre;
using upgrade_test::Json;
using upgrade_test::UpgradeScene;

// Runs `action` and returns the message of the ParameterError it throws ("" when none).
template <class F>
std::string ErrorOf(F&& action) {
  try {
    action();
  } catch (const ParameterError& e) {
    return e.what();
  }
  return "";
}

TEST(IncrementalParameter, WalkthroughOfBuyingEveryLevel) {
  // Extraction costs 100 then 250 and is worth 1, 2, 3; the player has 350.
  UpgradeScene scene(Json::object(), 350);
  auto& p = scene.upgrades->extraction;
  EXPECT_EQ(p.Level(), 0) << "a fresh save starts at the first level";
  EXPECT_EQ(p.LevelValue(), 1.0f);
  EXPECT_EQ(p.GetNextLevelPrice(), 100);
  EXPECT_TRUE(p.CanAffordNextLevel());

  // Buying spends the price and stores the new level under guid + "_level".
  p.BuyNextLevel();
  EXPECT_EQ(scene.game->Money(), 250);
  EXPECT_EQ(scene.prefs().GetInt("extraction-guid_level"), 1);
  EXPECT_EQ(p.LevelValue(), 2.0f);

  // Money exactly equal to the price is enough, and all of it is spent.
  EXPECT_TRUE(p.CanAffordNextLevel());
  p.BuyNextLevel();
  EXPECT_EQ(scene.game->Money(), 0);

  // The last level has no next step: the third price is never charged.
  scene.game->EarnMoney(1000);
  EXPECT_TRUE(p.IsMaxLevel());
  EXPECT_EQ(p.GetNextLevelPrice(), -1);
  EXPECT_FALSE(p.CanAffordNextLevel()) << "whatever the money";
  EXPECT_EQ(ErrorOf([&] { p.BuyNextLevel(); }), "Cannot buy next level, price is negative");
  EXPECT_EQ(scene.game->Money(), 1000);
  EXPECT_EQ(p.Level(), 2);
}

TEST(IncrementalParameter, EachLevelHasItsPriceValueAndEnd) {
  UpgradeScene scene;
  auto& p = scene.upgrades->extraction;  // prices [100, 250, 0], values [1, 2, 3]
  struct Row {
    int level, price;
    float value;
    bool max;
  };
  for (const Row& row : {Row{0, 100, 1.0f, false}, Row{1, 250, 2.0f, false}, Row{2, -1, 3.0f, true}}) {
    scene.prefs().SetInt(p.LevelKey(), row.level);
    EXPECT_EQ(p.GetNextLevelPrice(), row.price) << row.level;
    EXPECT_EQ(p.LevelValue(), row.value) << row.level;
    EXPECT_EQ(p.IsMaxLevel(), row.max) << row.level;
  }
}

TEST(IncrementalParameter, AffordingNeedsTheWholePrice) {
  UpgradeScene scene(Json::object(), 99);
  EXPECT_FALSE(scene.upgrades->extraction.CanAffordNextLevel());
  scene.game->EarnMoney(1);
  EXPECT_TRUE(scene.upgrades->extraction.CanAffordNextLevel());
}

TEST(IncrementalParameter, ASingleLevelParameterStartsAtItsEnd) {
  UpgradeScene scene(Json::parse(R"({"income": {"prices": [10], "levelValues": [5]}})"), 500);
  auto& p = scene.upgrades->income;
  EXPECT_TRUE(p.IsMaxLevel());
  EXPECT_EQ(p.GetNextLevelPrice(), -1);
  EXPECT_FALSE(p.CanAffordNextLevel());
  EXPECT_EQ(ErrorOf([&] { p.BuyNextLevel(); }), "Cannot buy next level, price is negative");
  EXPECT_EQ(scene.game->Money(), 500);
}

TEST(IncrementalParameter, ANegativePriceIsNeverOfferedAndCannotBeBought) {
  UpgradeScene scene(Json::parse(R"({"income": {"prices": [-5, 0], "levelValues": [1, 2]}})"), 500);
  auto& p = scene.upgrades->income;
  EXPECT_FALSE(p.CanAffordNextLevel()) << "offering it would end in the error below";
  EXPECT_EQ(ErrorOf([&] { p.BuyNextLevel(); }), "Cannot buy next level, price is negative");
  EXPECT_EQ(p.Level(), 0);
  EXPECT_EQ(scene.game->Money(), 500);
}

TEST(IncrementalParameter, TheLevelIsReadFromTheSaveOnEveryAccess) {
  UpgradeScene scene;
  auto& p = scene.upgrades->extraction;
  scene.prefs().SetInt("extraction-guid_level", 1);
  EXPECT_EQ(p.Level(), 1);
  EXPECT_EQ(p.LevelValue(), 2.0f);
  scene.prefs().DeleteAll();
  EXPECT_EQ(p.Level(), 0) << "clearing the save returns the parameter to its first level";
}

// The level is kept between reads while the save is unchanged: a save put in the place of the old one
// (a fresh one holding the same key) must still be read.
TEST(IncrementalParameter, ANewSaveInThePlaceOfTheOldIsReadAtOnce) {
  UpgradeScene scene;
  auto& p = scene.upgrades->extraction;
  scene.prefs().SetInt(p.LevelKey(), 2);
  EXPECT_EQ(p.Level(), 2);
  engine::Prefs& fresh = scene.world.SetService(engine::Prefs::OpenInMemory(scene.world.log));
  fresh.SetInt(p.LevelKey(), 1);  // as many writes as the old one had seen
  EXPECT_EQ(p.Level(), 1);
}

TEST(IncrementalParameter, SettingTheLevelStoresItBeforeAnyListenerRuns) {
  UpgradeScene scene;
  auto& p = scene.upgrades->extraction;
  std::vector<std::string> heard;
  p.OnLevelChanged.Add([&](int level) {
    heard.push_back(std::to_string(level) + " stored " + std::to_string(scene.prefs().GetInt(p.LevelKey())));
  });
  p.SetLevel(2);
  p.SetLevel(9);  // no range check
  EXPECT_THAT(heard, ElementsAre("2 stored 2", "9 stored 9"));
}

TEST(IncrementalParameter, AStoredLevelOutsideTheListsReadsAsTheNearestEnd) {
  UpgradeScene scene(Json::object(), 1000);
  auto& p = scene.upgrades->extraction;  // three levels
  scene.prefs().SetInt(p.LevelKey(), 7);
  EXPECT_EQ(p.LevelValue(), 3.0f);
  EXPECT_TRUE(p.IsMaxLevel());
  EXPECT_EQ(p.GetNextLevelPrice(), -1);
  EXPECT_FALSE(p.CanAffordNextLevel());

  scene.prefs().SetInt(p.LevelKey(), -4);  // an edited save: read as the first level, so the card still works
  EXPECT_EQ(p.Level(), 0);
  EXPECT_EQ(p.LevelValue(), 1.0f);
  EXPECT_EQ(p.GetNextLevelPrice(), 100) << "the first level's price";
  EXPECT_TRUE(p.CanAffordNextLevel());
  scene.prefs().SetInt(p.LevelKey(), std::numeric_limits<int>::max());
  EXPECT_TRUE(p.IsMaxLevel()) << "no overflow past the last level";
  EXPECT_TRUE(scene.world.log.Contains(p.LevelKey())) << "the warning names the key";
}

TEST(IncrementalParameter, CheckValidityRejectsMismatchedCounts) {
  IncrementalParameter<float> p;
  Json fields = Json::parse(R"({"guid": "g", "prices": [1, 2], "levelValues": [1]})");
  std::vector<engine::ContentIssue> issues;
  engine::ReadContext ctx;
  ctx.issues = &issues;
  engine::ReadFields(p, fields, ctx);
  ASSERT_TRUE(issues.empty());
  EXPECT_EQ(ErrorOf([&] { p.CheckValidity(); }), "Number of levels and prices must be equal");
}

TEST(IncrementalParameter, InitializeHandsLevelChangesToTheGlobalActionsListenersOfThatMoment) {
  UpgradeScene scene;
  auto& actions = *game::GlobalActionController::Instance(scene.world);
  std::vector<std::string> heard;
  actions.OnIdleParamLevelUp.Add([&](int level) { heard.push_back("early " + std::to_string(level)); });
  auto& p = scene.upgrades->extraction;
  p.Initialize();
  p.Initialize();  // once only: no second copy
  actions.OnIdleParamLevelUp.Add([&](int level) { heard.push_back("late " + std::to_string(level)); });
  p.SetLevel(1);
  EXPECT_THAT(heard, ElementsAre("early 1"));
}

}  // namespace
