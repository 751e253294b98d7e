// The areas the player pays into: the entry delay and leaving mid-payment,
// both step behaviours, paying with too little money, a rank area's last
// level, and an unlock area's stored money across starts.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/fx/haptics.h"
#include "engine/physics/collider.h"
#include "engine/storage/world_prefs.h"
#include "engine/ui/text.h"
#include "game/presentation/haptic_controller.h"
#include "game/progression/rank_controller.h"
#include "game/toolkit/arcade_idle/rank_area.h"
#include "game/toolkit/arcade_idle/unlock_area.h"
#include "game/toolkit/arcade_idle/unlockable_object.h"
#include "game/toolkit/object_initializer.h"
#include "tests/support/race_flow.h"

namespace {

using game::MoneyDepositArea;
// Drives the deposit areas by hand: the tests call OnTriggerEnter and OnTriggerExit with a player
// collider and step the world in frames of 0.1 s. Money leaves the GameManager's level money and
// shows up in the area's own count, its text label, the haptics counter and, for an unlock area,
// the stored preferences. Ground holds what the areas need, and Gate adds a priced area with two
// objects that react to its unlocking. Timing fields are set before the player enters, and a first
// frame runs before that too.
constexpr double kFrame = 0.1;
// One identifier ties together the area, the objects it unlocks and the preference key that holds
// the paid sum.
constexpr const char* kGuid = "0c7d2e51-9b3a-4f86-a2d4-5e1f8c07b93a";

// A scene with the player's money, a stack to hand it out and a player collider.
struct Ground {
  engine::World world;
  game::GameManager* manager = nullptr;
  engine::SphereCollider* player = nullptr;
  engine::Text* amount = nullptr;
  game::TextController* amountField = nullptr;

  Ground() {
    engine::GameObject& game = world.CreateGameObject("Game");
    manager = test_support::RaceFlow::Add(game).manager;
    game.AddComponent<game::HapticController>();
    world.CreateGameObject("Back").AddComponent<game::MoneyStack>().Grid =
        &world.CreateGameObject("Grid").AddComponent<game::Grid3D>();
    engine::GameObject& body = world.CreateGameObject("Player");
    body.SetTag("Player");
    player = &body.AddComponent<engine::SphereCollider>();
    engine::GameObject& label = world.CreateGameObject("Amount");
    amount = &label.AddComponent<engine::Text>();
    amountField = &label.AddComponent<game::TextController>();
  }
  template <class Area>
  Area& MakeArea(const std::string& guid = {}) {
    // The identifier and the text field are assigned before EndBatch, so whatever the batch holds
    // back until then finds them set.
    world.BeginBatch();
    engine::GameObject& go = world.CreateGameObject("Area");
    if (!guid.empty()) go.AddComponent<game::GUIDGenerator>()._guid = guid;
    Area& area = go.AddComponent<Area>();
    area.moneyField = amountField;
    world.EndBatch();
    return area;
  }
  void Carry(int money) { manager->SetLevelMoney(money); }
  void Run(float seconds) {
    // The small tolerance stops rounding in the summed float from adding a frame: Run(0.3f) is
    // three frames and Run(2.9f) is 29.
    for (float t = 0.0f; t < seconds - 1e-4f; t += static_cast<float>(kFrame)) world.Frame(kFrame);
  }
  int haptics() { return engine::HapticsOf(world).playedCount(); }
};

TEST(MoneyDepositArea, TakesTheFirstMoneyAfterTheDelayAndAPeriodAndStartsAgainAfterLeaving) {
  Ground g;
  auto& area = g.MakeArea<MoneyDepositArea>();  // delay 1 s, period 2 s
  g.Carry(10);
  g.world.Frame(kFrame);
  area.OnTriggerEnter(*g.player);
  // The first coin is due at 1 + 2 = 3 s, so 2.9 s falls just short and the next three frames pass
  // it.
  g.Run(2.9f);
  EXPECT_EQ(area.GetCurrentMoney(), 0) << "the delay, then a whole period";
  g.Run(0.3f);
  EXPECT_EQ(area.GetCurrentMoney(), 1);
  EXPECT_EQ(g.manager->LevelMoney(), 9);
  EXPECT_EQ(g.amount->text(), "1");
  EXPECT_EQ(g.haptics(), 1);

  // Leaves part of the second period elapsed, less than its 2 s, so the exit comes before another
  // coin is due.
  g.Run(1.5f);
  area.OnTriggerExit(*g.player);
  g.Run(5.0f);
  EXPECT_EQ(area.GetCurrentMoney(), 1) << "nothing while outside";
  area.OnTriggerEnter(*g.player);
  g.Run(2.9f);
  EXPECT_EQ(area.GetCurrentMoney(), 1) << "re-entering starts the delay again";
  g.Run(0.3f);
  EXPECT_EQ(area.GetCurrentMoney(), 2);
}

TEST(MoneyDepositArea, ALongFrameInTotalDurationPaysEveryWholePeriodAtOnce) {
  Ground g;
  auto& area = g.MakeArea<MoneyDepositArea>();
  area._depositBehaviour = MoneyDepositArea::DepositBehavior::TotalDuration;
  g.Carry(10);
  g.world.Frame(kFrame);
  area.OnTriggerEnter(*g.player);
  g.Run(1.0f);  // the delay
  // Raises the cap on a frame's length, which would otherwise cut the 4.5 s frame short.
  g.world.time.maximumDeltaTime = 10.0f;
  g.world.Frame(4.5);
  // Two whole periods use 4 s and pay 2 coins; the remaining 0.5 s is kept for the next one.
  EXPECT_EQ(area.GetCurrentMoney(), 2) << "4.5 s on a 2 s period";
  EXPECT_EQ(g.haptics(), 1) << "one step";
  // 0.5 + 1.4 = 1.9 s is still under the period, and 0.3 s more takes it to 2.2 s.
  g.Run(1.4f);
  EXPECT_EQ(area.GetCurrentMoney(), 2) << "0.5 s carried over: 1.5 s to the next";
  g.Run(0.3f);
  EXPECT_EQ(area.GetCurrentMoney(), 3);
}

TEST(MoneyDepositArea, TakesNoMoreThanThePlayerHasAndNothingFromEmptyHands) {
  Ground g;
  auto& area = g.MakeArea<MoneyDepositArea>();
  area._depositBehaviour = MoneyDepositArea::DepositBehavior::TotalDuration;
  area.depositDelay = 0.0f;
  area.depositPeriod = 1.0f;
  g.Carry(1);
  g.world.Frame(kFrame);
  area.OnTriggerEnter(*g.player);
  g.world.time.maximumDeltaTime = 10.0f;
  // 2.05 s holds two whole 1 s periods, so the step asks for 2 coins while the player carries 1.
  g.world.Frame(2.05);
  EXPECT_EQ(area.GetCurrentMoney(), 1) << "asked for 2, had 1";
  EXPECT_EQ(g.manager->LevelMoney(), 0);
  g.Run(5.0f);
  EXPECT_EQ(area.GetCurrentMoney(), 1);
  EXPECT_EQ(g.haptics(), 1) << "an empty-handed step plays nothing";
}

TEST(RankArea, ReachingTheLastLevelShowsMaxAndTakesNothingMore) {
  Ground g;
  game::Rank boots;
  boots.guid = "5a0c1e2d-7b4f-4c39-8e61-2f9d3a7b0c45";
  boots.name = "Boots";
  // A single price means a single upgrade: level 1 is already the last.
  boots.levelPrices = {3};
  g.world.BeginBatch();
  g.world.CreateGameObject("Ranks").AddComponent<game::RankController>().ranks.push_back(boots);
  g.world.EndBatch();
  engine::GameObject& levelLabel = g.world.CreateGameObject("Level");
  engine::Text& level = levelLabel.AddComponent<engine::Text>();
  auto& levelField = levelLabel.AddComponent<game::TextController>();
  auto& area = g.MakeArea<game::RankArea>();
  area.areaRank = "Boots";
  area.levelField = levelField;
  area.depositDelay = 0.0f;
  area.depositPeriod = 0.5f;
  g.Carry(10);
  g.world.Frame(kFrame);
  // The label is one ahead of the stored level: it reads 1 before the first price is paid, and Max
  // when level() becomes 1.
  EXPECT_EQ(level.text(), "1");
  EXPECT_EQ(g.amount->text(), "0/3") << "the deposit over the next price";
  area.OnTriggerEnter(*g.player);
  // Three periods of 0.5 s need 1.5 s; the rest of the time shows that a fourth coin is not taken.
  g.Run(2.0f);
  EXPECT_EQ(area.rank()->level(), 1) << "three deposits of 1 pay the one price";
  EXPECT_EQ(level.text(), "Max");
  EXPECT_FALSE(g.amountField->gameObject().activeSelf());
  EXPECT_FALSE(area.enabled());
  g.Run(2.0f);
  // 10 carried less the price of 3 leaves 7, even with the player still inside.
  EXPECT_EQ(g.manager->LevelMoney(), 7) << "a maxed rank takes nothing more";
}

// Adds to Ground an unlock area and two objects with its identifier. The plot starts inactive and
// is to appear, while the fence starts active and is to go because of hideOnUnlock, so a single
// unlock is visible in both directions. The counter shows how often OnUnlock fires.
struct Gate : Ground {
  engine::GameObject* plot = nullptr;
  engine::GameObject* fence = nullptr;
  game::UnlockArea* area = nullptr;
  int unlocks = 0;

  // A gate with `stored` already paid in an earlier run.
  explicit Gate(int stored, int price = 10) {
    // Written before the area exists, so it looks like money paid in an earlier run when the area
    // starts.
    engine::PrefsOf(world).SetInt(kGuid, stored);
    world.BeginBatch();
    engine::GameObject& level = world.CreateGameObject("Level");
    level.AddComponent<game::ObjectInitializer>();
    plot = &world.CreateGameObject("Plot", &level);
    plot->AddComponent<game::UnlockableObject>().guid = kGuid;
    plot->SetActive(false);
    fence = &world.CreateGameObject("Fence", &level);
    auto& closed = fence->AddComponent<game::UnlockableObject>();
    closed.guid = kGuid;
    closed.hideOnUnlock = true;
    world.EndBatch();
    area = &MakeArea<game::UnlockArea>(kGuid);
    // Price and timing are set after the area is created but before the first frame, so a test
    // must not expect them to matter until it has run one.
    area->priceToUnlock = price;
    area->depositDelay = 0.0f;
    area->depositPeriod = 0.5f;
    area->OnUnlock.Add([this] { ++unlocks; });
  }
};

TEST(UnlockArea, PaidUpInAnEarlierRunOpensOneFrameAfterStartAndTakesNoMoney) {
  Gate g(10);
  g.Carry(5);
  g.world.Frame(kFrame);
  EXPECT_EQ(g.unlocks, 0) << "its objects subscribe first";
  g.world.Frame(kFrame);
  EXPECT_EQ(g.unlocks, 1);
  EXPECT_TRUE(g.plot->activeSelf());
  EXPECT_FALSE(g.fence->activeSelf());
  // Entering an open gate with 5 coins in hand must change neither the money nor the stored sum.
  g.area->OnTriggerEnter(*g.player);
  g.Run(3.0f);
  EXPECT_EQ(g.manager->LevelMoney(), 5);
  EXPECT_EQ(engine::PrefsOf(g.world).GetInt(kGuid), 10);
}

TEST(UnlockArea, TheDepositThatReachesThePriceExactlyOpensItAtOnceAndIsStored) {
  // One coin short of the price of 10, so the next deposit lands exactly on it.
  Gate g(9);
  g.Carry(5);
  g.Run(0.3f);
  EXPECT_EQ(g.unlocks, 0);
  EXPECT_FALSE(g.plot->activeSelf());
  g.area->OnTriggerEnter(*g.player);
  // Steps seven frames, about 0.7 s: enough for one 0.5 s period but not for two.
  g.Run(0.65f);
  EXPECT_EQ(g.unlocks, 1);
  EXPECT_TRUE(g.plot->activeSelf());
  EXPECT_EQ(engine::PrefsOf(g.world).GetInt(kGuid), 10);
  g.Run(2.0f);
  // One of the 5 coins was paid; the further 2 s would have covered several more periods.
  EXPECT_EQ(g.manager->LevelMoney(), 4) << "an open gate takes nothing more";
  EXPECT_EQ(g.unlocks, 1);
}

TEST(UnlockArea, WithADenominatorShowsTheAmountOverThePrice) {
  Gate g(7, 25);
  g.area->useDenominator = true;
  g.world.Frame(kFrame);
  EXPECT_EQ(g.amount->text(), "7/25 $");
}

TEST(GUIDGenerator, TwoObjectsWithOneIdentifierAreAContentError) {
  engine::World world;
  // The error is expected here, so it is kept out of the test output; the log still counts it.
  world.log.SetEcho(false);
  world.BeginBatch();
  world.CreateGameObject("Gate A").AddComponent<game::GUIDGenerator>()._guid = kGuid;
  world.EndBatch();
  EXPECT_EQ(world.log.ErrorCount(), 0);
  world.BeginBatch();
  world.CreateGameObject("Gate B").AddComponent<game::GUIDGenerator>()._guid = kGuid;
  world.EndBatch();
  EXPECT_EQ(world.log.ErrorCount(), 1);
  // The message names the later object first and then the one that already holds the identifier.
  EXPECT_TRUE(world.log.Contains("Gate B: GUID " + std::string(kGuid) + " is already the GUID of Gate A"));
}

}  // namespace
