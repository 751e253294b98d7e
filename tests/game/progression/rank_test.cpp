// Ranks: the deposit rule, the shared events, and rank-driven variables.
#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "engine/storage/world_prefs.h"
#include "game/core/global_action_controller.h"
#include "game/progression/rank_progress_ui.h"
#include "game/progression/rank_variable.h"

namespace {

using game::Rank;

// Checks how a rank turns deposits into levels, what it stores, who hears about it, and how
// lookups and level-driven values follow. A small scene owns the world, the global actions that
// carry the rank events, and a journal of those events in the order they arrive. Tests hand it
// ranks built here, then set deposits through the rank or write the stored values directly. Level
// and deposit live in the world's prefs under keys that start with the rank's guid, so a new world
// means a clean save.
Rank MakeRank(std::string guid, std::string name, std::vector<int> prices) {
  Rank rank;
  rank.guid = std::move(guid);
  rank.name = std::move(name);
  rank.levelPrices = std::move(prices);
  return rank;
}

// A scene with the global actions (the ranks' events live there) and a rank controller.
struct RankScene {
  engine::World world;
  // Must stay declared after world: members are initialised in declaration order, and this
  // initialiser already creates an object in it.
  game::GlobalActionController& actions =
      world.CreateGameObject("actions").AddComponent<game::GlobalActionController>();
  std::vector<std::string> journal;

  game::RankController& AddController(std::vector<Rank> ranks) {
    world.BeginBatch();
    auto& controller = world.CreateGameObject("ranks").AddComponent<game::RankController>();
    controller.ranks = std::move(ranks);
    world.EndBatch();
    // Both listeners capture this, so the scene must not be moved or copied once they are added. A
    // second call to this method would add them again and journal every change twice.
    actions.CarUpgradeLevelChanged.Add([this](int v) { journal.push_back("level " + std::to_string(v)); });
    actions.CarUpgradeScoreChanged.Add([this](int v) { journal.push_back("deposit " + std::to_string(v)); });
    return controller;
  }
};

TEST(Rank, DepositsOfOneAtATimeClimbThePricesAndStopAtTheTop) {
  // The car's rank with prices [3, 5], fed +1 per upgrade as the upgrade registry does.
  RankScene scene;
  Rank& car = scene.AddController({MakeRank("car-guid", "car", {3, 5})}).ranks[0];
  auto deposit = [&] { car.SetCurrentDepositMoney(car.currentDepositMoney() + 1); };
  deposit();
  deposit();
  EXPECT_EQ(scene.journal, (std::vector<std::string>{"deposit 1", "deposit 2"}));
  scene.journal.clear();
  deposit();
  // The third deposit meets the price of 3. Its total of 3 is never announced; listeners get the
  // new level, then the reset to 0.
  EXPECT_EQ(scene.journal, (std::vector<std::string>{"level 1", "deposit 0"}))
      << "the level-up is heard before the reset";
  // Five more deposits meet the second price of 5 and reach level 2, the top for two prices.
  for (int i = 0; i < 5; ++i) deposit();
  EXPECT_EQ(car.level(), 2);
  EXPECT_TRUE(car.IsMaxLevel());
  // With no next level there is no price to return, and -1 stands for that.
  EXPECT_FLOAT_EQ(car.GetNextLevelPrice(), -1.0f);
  deposit();
  deposit();
  EXPECT_EQ(car.level(), 2);
  EXPECT_EQ(car.currentDepositMoney(), 2) << "at the top deposits are stored unchanged";
  EXPECT_EQ(engine::PrefsOf(scene.world).GetInt("car-guid_level"), 2);
}

TEST(Rank, EdgesOfTheDepositRule) {
  struct Case {
    const char* what;
    std::vector<int> prices;
    int deposit;
    int level;
    int stored;
  };
  // Fields run: prices, deposit made, level expected, deposit left. In the second case 10 against
  // a price of 3 gives level 1 and leaves 0: the surplus of 7 is dropped, not carried towards the
  // next price.
  const Case cases[] = {
      {"no prices: one level, maxed from the start", {}, 7, 0, 7},
      {"a deposit beyond the price gains exactly one level", {3, 3}, 10, 1, 0},
      {"a price of 0 is reached by a deposit of 0", {0}, 0, 1, 0},
      {"a negative deposit (an edited save) reads as none", {3}, -4, 0, 0},
  };
  for (const Case& c : cases) {
    // Every case reuses the guid "g", so it needs its own world or it would start from the level
    // and deposit the previous case saved.
    RankScene scene;
    Rank& rank = scene.AddController({MakeRank("g", "r", c.prices)}).ranks[0];
    rank.SetCurrentDepositMoney(c.deposit);
    EXPECT_EQ(rank.level(), c.level) << c.what;
    EXPECT_EQ(rank.currentDepositMoney(), c.stored) << c.what;
  }
  RankScene edited;
  Rank& rank = edited.AddController({MakeRank("g", "r", {3})}).ranks[0];
  // Writing to the prefs goes round the setter, so the limits have to hold when the values are
  // read. An uncapped maximum int would overflow in the + 1 below.
  engine::PrefsOf(edited.world).SetInt("g_deposit_money", std::numeric_limits<int>::max());
  engine::PrefsOf(edited.world).SetInt("g_level", std::numeric_limits<int>::min());
  EXPECT_EQ(rank.currentDepositMoney(), Rank::kMaxDepositMoney) << "room left for the next deposit";
  EXPECT_EQ(rank.level(), 0);
  rank.SetCurrentDepositMoney(rank.currentDepositMoney() + 1);
  EXPECT_EQ(rank.level(), 1);
}

TEST(Rank, ALevelUpOfOneRankReachesListenersOfEveryRank) {
  RankScene scene;
  auto& controller = scene.AddController({MakeRank("a", "first", {1}), MakeRank("b", "second", {1, 1})});
  std::vector<int> heardThroughFirst;
  // Added through the first rank, yet it hears the second one level up. The event passes only the
  // level number, so a listener cannot tell from it which rank changed.
  controller.ranks[0].onLevelChanged()->Add([&](int level) { heardThroughFirst.push_back(level); });
  controller.ranks[1].SetCurrentDepositMoney(1);
  EXPECT_EQ(heardThroughFirst, (std::vector<int>{1}));
  EXPECT_EQ(controller.FindByName("second"), &controller.ranks[1]);
  EXPECT_EQ(controller.FindByGuid("a"), &controller.ranks[0]);
  EXPECT_EQ(controller.FindByGuid("missing"), nullptr);
}

TEST(RankController, LookUpsKeptAcrossFramesFollowTheRanksListWhenItIsReRead) {
  RankScene scene;
  auto& controller = scene.AddController({MakeRank("a", "first", {1})});
  auto& bar = scene.world.CreateGameObject("bar").AddComponent<game::RankProgressUI>();
  bar.rankGUID = "a";
  scene.world.Frame(0.016);
  // Makes sure the bar has found its rank before the list is replaced; otherwise the checks below
  // would not show that an earlier result is dropped.
  ASSERT_EQ(bar.rank(), &controller.ranks[0]);
  // Re-reading the list frees the old elements; what the bar resolves must be the new one.
  controller.ranks = {MakeRank("z", "other", {1}), MakeRank("a", "first", {2}), MakeRank("b", "second", {1})};
  // Guid "a" has moved from index 0 to 1, so a remembered index would give "z" and a remembered
  // pointer would dangle.
  EXPECT_EQ(bar.rank(), &controller.ranks[1]);
  EXPECT_EQ(controller.FindByName("second"), &controller.ranks[2]);
  controller.ranks.clear();
  EXPECT_EQ(bar.rank(), nullptr);
}

struct FloatSink : engine::Component {
  std::vector<float> received;
  void Receive(float v) { received.push_back(v); }
  // The scene event finds its target by name, so the method has to be registered under the same
  // string that AddCall is given.
  void Reflect(engine::Reflector& r) override { r.Method("Receive", &FloatSink::Receive); }
};

TEST(RankVariable, SendsTheValueOfTheLevelBeforeTheFirstFrameAndOnEveryLevelUp) {
  // Two prices make three levels, 0 to 2, so only the list of three values fits. With two values
  // nothing is sent, not even for levels that have one.
  for (const bool valuesMatchLevels : {true, false}) {
    RankScene scene;
    Rank& rank = scene.AddController({MakeRank("g", "r", {1, 1})}).ranks[0];
    auto& go = scene.world.CreateGameObject("variable");
    auto& sink = go.AddComponent<FloatSink>();
    auto& variable = go.AddComponent<game::RankFloat>();
    variable.guid = "g";
    variable._levelValues =
        valuesMatchLevels ? std::vector<float>{0.5f, 1.5f, 2.5f} : std::vector<float>{0.5f, 1.5f};
    variable.setterEvent.AddCall(sink, "Receive");
    scene.world.Frame(0.016);
    rank.SetCurrentDepositMoney(1);
    // The first frame sends 0.5 for level 0 and the deposit of 1 sends 1.5 for level 1; 2.5 is
    // never reached.
    const std::vector<float> expected =
        valuesMatchLevels ? std::vector<float>{0.5f, 1.5f} : std::vector<float>{};
    EXPECT_EQ(sink.received, expected)
        << (valuesMatchLevels ? "three values for three levels" : "two values: inert");
    // An index past the end gives 0 in both variants instead of reading outside the list.
    EXPECT_EQ(variable.GetLevelVariable(7), 0.0f);
  }
}

}  // namespace
