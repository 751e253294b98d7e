// The autopilot in the shipped race: it starts every run through the
// level-start screen, as a player does, restarts from the level-end screen,
// and on a fresh save follows the first-run tutorial's hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/app_settings.h"
#include "engine/input/touch_input.h"
#include "engine/sdk/publisher_sdk.h"
#include "engine/storage/world_prefs.h"
#include "game/core/game_controller.h"
#include "game/game_types.h"
#include "game/vehicle/autopilot.h"
#include "tests/game/core/tutorial_save.h"
#include "tests/support/race_flow.h"

namespace {

struct AutoPlay {
  std::vector<std::string> reports;  // one JSON line per finished run
  int touches = 0;                   // fingers that went down
  bool startedByItself = false;      // a run began before the first touch
  int tutorialSteps = 0;             // tutorial steps completed
  int errors = 0;
  int exitCode = 0;
};

AutoPlay PlayRaceScene(int runs, game::BuyPolicy buy, bool freshSave) {
  game::RegisterGameTypes();
  engine::World world(1);
  if (!freshSave) tutorial_test::MarkRaceStepsShown(engine::PrefsOf(world));
  test_support::LoadRaceScene(world);
  AutoPlay play;
  auto& pilot = world.CreateGameObject("Autopilot").AddComponent<game::Autopilot>();
  pilot.maxRuns = runs;
  pilot.buy = buy;
  pilot.onReport = [&play](const game::RunReport& run) { play.reports.push_back(run.ToJson().dump()); };
  engine::TouchInputOf(world).OnFingerDown.Add([&play](const engine::Finger&) { ++play.touches; });
  game::GameController::Instance(world)->OnGameStarted.Add([&play] {
    if (play.touches == 0) play.startedByItself = true;
  });
  for (int frame = 0; frame < 60 * 60 && !engine::AppSettingsOf(world).quitRequested; ++frame)
    world.Frame(1.0 / 60.0);
  for (const engine::PublisherEvent& e : engine::PublisherSdkOf(world).events())
    if (e.kind == engine::PublisherEventKind::TutorialStepCompleted) ++play.tutorialSteps;
  play.errors = world.log.ErrorCount();
  play.exitCode = engine::AppSettingsOf(world).exitCode;
  return play;
}

TEST(Autopilot, ChainsRunsThroughTheLevelStartScreenTheSameWayForTheSameSeed) {
  const AutoPlay first = PlayRaceScene(2, game::BuyPolicy::Cheapest, false);
  ASSERT_EQ(first.reports.size(), 2u);
  EXPECT_EQ(first.errors, 0);
  EXPECT_EQ(first.touches, 2) << "one tap on the level-start screen starts each run";
  EXPECT_FALSE(first.startedByItself) << "the race waits for the player";
  EXPECT_EQ(PlayRaceScene(2, game::BuyPolicy::Cheapest, false).reports, first.reports);
}

TEST(Autopilot, PlaysThroughTheTutorialOnAFreshSaveAndBuysTheGearCardItPointsAt) {
  const AutoPlay play = PlayRaceScene(2, game::BuyPolicy::Cheapest, true);
  ASSERT_EQ(play.reports.size(), 2u);
  EXPECT_EQ(play.errors, 0);
  EXPECT_EQ(play.tutorialSteps, 3) << "launch, gear and nitrous";
  const nlohmann::json run = nlohmann::json::parse(play.reports[0]);
  EXPECT_EQ(run["launch_zone"], "Right");
  EXPECT_EQ(run["shifts"][0]["zone"], "Right") << "the frozen shift";
  EXPECT_EQ(run["nos"], 1) << "the bot alone never fires the nitrous";
  ASSERT_FALSE(run["upgrades"].empty());
  EXPECT_EQ(run["upgrades"][0]["param"], "Gear");
}

TEST(Autopilot, WithNothingToBuyItStopsAtTheGearCardStepWithAnError) {
  const AutoPlay play = PlayRaceScene(3, game::BuyPolicy::None, true);
  EXPECT_EQ(play.reports.size(), 1u) << "the first run is reported";
  EXPECT_EQ(play.errors, 1);
  EXPECT_EQ(play.exitCode, 1);
}

// A run that cannot end (a stopped clock, or a scene with nothing to drive) stops the app with a failure,
// never a silent success and never a hang.
TEST(Autopilot, GivesUpWithExitCodeOneWhenARunCannotEndOrThereIsNothingToDrive) {
  game::RegisterGameTypes();
  {
    engine::World world(1);
    world.log.SetEcho(false);
    test_support::LoadRaceScene(world);
    world.time.SetTimeScale(0.0f);  // the game clock never moves: a limit in game seconds would never come
    auto& pilot = world.CreateGameObject("Autopilot").AddComponent<game::Autopilot>();
    pilot.maxRuns = 1;
    pilot.startDelay = 0.0f;
    pilot.runFrameLimit = 120;
    for (int frame = 0; frame < 600 && !engine::AppSettingsOf(world).quitRequested; ++frame)
      world.Frame(1.0 / 60.0);
    EXPECT_TRUE(engine::AppSettingsOf(world).quitRequested);
    EXPECT_EQ(engine::AppSettingsOf(world).exitCode, 1);
    EXPECT_EQ(pilot.finishedRuns(), 0);
    EXPECT_TRUE(world.log.Contains("a run took longer than 120 frames"));
  }
  {
    engine::World empty(1);
    empty.log.SetEcho(false);
    empty.CreateGameObject("Autopilot").AddComponent<game::Autopilot>();
    empty.Frame(1.0 / 60.0);
    EXPECT_EQ(engine::AppSettingsOf(empty).exitCode, 1);
    EXPECT_TRUE(empty.log.Contains("no car, session, race manager or global actions"));
  }
}

}  // namespace
