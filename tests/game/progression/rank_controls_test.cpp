// The rank bar (fill, full on a level-up, empty after the pause, its three
// events) and the rank objects that swap the car's look.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "game/progression/rank_object.h"
#include "game/progression/rank_progress_ui.h"
#include "upgrade_controls_scene.h"
#include "upgrade_scene.h"

namespace {

using ::testing::ElementsAre;
using upgrade_test::EventCounter;

// Drives a rank's deposits by hand and checks what a fill bar and a set of look objects make of
// them. The shared base raises the rank's deposit by one at a time and lets real time pass with
// game time stopped. The two derived scenes set the rank's prices first, then build their controls
// in a batch, so the fields are set before the controls wake. The tests alternate deposits and
// waits, because events and hiding show at once while fills and new looks need time.
struct RankScene : upgrade_test::UpgradeScene {
  game::Rank& rank() { return ranks->ranks[0]; }
  // The setter takes the new total, not an increment, so the stored deposit is read first. After a
  // level-up it reads 0 and counting starts again.
  void Deposit() { rank().SetCurrentDepositMoney(rank().currentDepositMoney() + 1); }
  // Frames of real time, with the game frozen: the controls must not depend on game time.
  void RealSeconds(float seconds) {
    world.time.SetTimeScale(0.0f);
    // Adding 0.5 before the cast rounds to the nearest frame. Without it, a product just under 18
    // for 0.3 s would lose a frame.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) world.Frame(1.0 / 60.0);
  }
};

struct BarScene : RankScene {
  game::RankProgressUI* bar = nullptr;
  engine::Image* fill = nullptr;
  std::vector<std::string> events;

  explicit BarScene(std::vector<int> prices) {
    rank().levelPrices = std::move(prices);
    world.BeginBatch();
    engine::GameObject& root = world.CreateGameObject("Bar");
    fill = &root.AddComponent<engine::Image>();
    bar = &root.AddComponent<game::RankProgressUI>();
    bar->rankGUID = "car-rank";
    bar->_fillImage = fill;
    for (const char* name : {"Unlocked", "AllUnlocked", "Deposit"}) {
      auto& counter = world.CreateGameObject(name).AddComponent<EventCounter>();
      // One shared log, rather than separate counts, lets the tests check the order in which
      // different events fire.
      counter.log = &events;
      // Wrapping one side in std::string compares the text; two bare char pointers would compare
      // addresses.
      engine::SceneEvent& event = name == std::string("Unlocked")      ? bar->onRankUnlocked
                                  : name == std::string("AllUnlocked") ? bar->onAllRanksUnlocked
                                                                       : bar->onMoneyDeposit;
      event.AddCall(counter, "Count");
    }
    world.EndBatch();
    RealSeconds(0.5f);
  }
};

TEST(RankProgressUI, FillsAThirdPerDepositRunsFullOnTheLevelUpThenEmpties) {
  BarScene scene({3, 5});
  EXPECT_FLOAT_EQ(scene.fill->fillAmount, 0.0f);
  scene.Deposit();
  scene.RealSeconds(0.3f);
  EXPECT_NEAR(scene.fill->fillAmount, 1.0f / 3.0f, 1e-5f);
  scene.Deposit();
  scene.RealSeconds(0.3f);
  EXPECT_NEAR(scene.fill->fillAmount, 2.0f / 3.0f, 1e-5f);
  EXPECT_THAT(scene.events, ElementsAre("Deposit", "Deposit"));

  scene.Deposit();  // the third: level 1, and the deposit starts again from 0
  EXPECT_THAT(scene.events, ElementsAre("Deposit", "Deposit", "Unlocked"))
      << "the reset deposit of 0 fires nothing";
  scene.RealSeconds(0.3f);
  EXPECT_FLOAT_EQ(scene.fill->fillAmount, 1.0f) << "full until the pause is over";
  // With the 0.3 s above, 0.8 s have passed since the level-up, so the pause must end between
  // those two points.
  scene.RealSeconds(0.5f);
  EXPECT_FLOAT_EQ(scene.fill->fillAmount, 0.0f);
}

TEST(RankProgressUI, TheLastLevelLeavesTheBarFullAndLaterDepositsChangeNothing) {
  BarScene scene({1});
  scene.Deposit();
  EXPECT_THAT(scene.events, ElementsAre("Unlocked", "AllUnlocked"));
  // Longer than the 0.8 s after which the bar in the test above was empty, so a full bar here
  // means that the last level skips the emptying.
  scene.RealSeconds(1.0f);
  EXPECT_FLOAT_EQ(scene.fill->fillAmount, 1.0f);
  scene.Deposit();
  scene.RealSeconds(0.5f);
  EXPECT_THAT(scene.events, ElementsAre("Unlocked", "AllUnlocked", "Deposit"));
  EXPECT_FLOAT_EQ(scene.fill->fillAmount, 1.0f);
}

struct LooksScene : RankScene {
  std::vector<engine::GameObject*> looks;

  explicit LooksScene(int storedLevel) {
    rank().levelPrices = {1, 1, 1};
    // The level is stored before the looks exist, so they have to pick their state from it without
    // hearing a level-up.
    rank().SetLevel(storedLevel);
    world.BeginBatch();
    for (int level = 0; level < 3; ++level) {
      engine::GameObject& look = world.CreateGameObject("Look" + std::to_string(level));
      auto& object = look.AddComponent<game::RankObject>();
      object.guid = "car-rank";
      object.objectLevel = level;
      object.activationDelay = 0.5f;
      looks.push_back(&look);
    }
    world.EndBatch();
    world.Frame(1.0 / 60.0);
  }
  std::vector<bool> shown() const {
    std::vector<bool> out;
    for (const engine::GameObject* look : looks) out.push_back(look->activeSelf());
    return out;
  }
};

TEST(RankObject, ShowsTheLookOfTheStoredLevelAndTheNewOneAfterItsDelay) {
  EXPECT_THAT(LooksScene(2).shown(), ElementsAre(false, false, true));

  LooksScene scene(0);
  EXPECT_THAT(scene.shown(), ElementsAre(true, false, false));
  scene.Deposit();  // level 1
  EXPECT_THAT(scene.shown(), ElementsAre(false, false, false)) << "the old look goes at once";
  scene.RealSeconds(0.4f);
  EXPECT_THAT(scene.shown(), ElementsAre(false, false, false));
  // Brings the wait to 0.6 s, past the 0.5 s delay that 0.4 s had not reached.
  scene.RealSeconds(0.2f);
  EXPECT_THAT(scene.shown(), ElementsAre(false, true, false));
}

TEST(RankObject, AQuickSecondLevelUpNeverShowsTheSkippedLook) {
  LooksScene scene(0);
  scene.Deposit();
  scene.RealSeconds(0.2f);
  scene.Deposit();  // level 2 before level 1's look appeared
  // Long enough for both delays: level 1's look was due 0.3 s from here and level 2's 0.5 s. If
  // the first activation were still pending, both looks would be active at the end.
  scene.RealSeconds(1.0f);
  EXPECT_THAT(scene.shown(), ElementsAre(false, false, true));
}

}  // namespace
