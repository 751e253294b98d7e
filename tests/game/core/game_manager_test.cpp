// The race-stage manager: the countdown on game time, the crash and
// driver-at-rest transitions, the run's money, and the debug time scale.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>

#include "flow_scene.h"
#include "game/core/remote_parameters.h"

namespace {

using flow_test::FlowScene;
using game::GameManager;
using game::RaceStage;
using ::testing::ElementsAre;

// A scene whose game has started, as it is once the first level is loaded.
struct StartedRace : FlowScene {
  // The stages in the order raised, beginning with the Launch that StartGame resets to.
  std::vector<RaceStage> stages;
  // These scenes have no LevelManager, so no level load starts the game and the constructor calls
  // StartGame itself. The frame before it is needed because the flow objects connect to each other
  // in their Start. The recorder goes in ahead of StartGame so that the first Launch is in the
  // list.
  explicit StartedRace(const std::function<void(FlowScene&)>& configure = {}) {
    Build(configure);
    Frames(1);  // every Start has run
    race->OnRaceStatusChanged.Add([this](RaceStage stage) { stages.push_back(stage); });
    game->StartGame();
  }
};

TEST(GameManager, WalkthroughOfARunFromTheCountdownToTheDriverAtRest) {
  // The game start resets the run to Launch; the countdown runs on game time.
  StartedRace scene;
  GameManager& race = *scene.race;
  EXPECT_EQ(race.ActiveStage(), RaceStage::Launch);
  EXPECT_EQ(race.GetCountDown(), "3");

  // Three seconds later the start signal: the car races.
  scene.Frames(180);
  EXPECT_EQ(race.ActiveStage(), RaceStage::Car);
  EXPECT_EQ(race.GetCountDown(), "Start");

  // The vehicle's crash is the global action OnCarCrash: the driver flies...
  scene.actions->OnCarCrash.Invoke();
  EXPECT_EQ(race.ActiveStage(), RaceStage::Driver);

  // ...and once it has come to rest the run is over, exactly once per crash.
  scene.actions->OnDriverLost.Invoke();
  // The second OnDriverLost comes when the stage is already Finished and must not raise it again;
  // the list below would then end in two Finished entries.
  EXPECT_EQ(race.ActiveStage(), RaceStage::Finished);
  scene.actions->OnDriverLost.Invoke();
  EXPECT_THAT(scene.stages,
              ElementsAre(RaceStage::Launch, RaceStage::Car, RaceStage::Driver, RaceStage::Finished));
}

// The display is read after every frame, so entry i belongs to frame i + 1. The ASSERT stops at
// the first frame that leaves Launch too early and names it.
TEST(GameManager, CountdownShowsThreeTwoOneAndReachesCarInTheFrameThatPassesThreeSeconds) {
  StartedRace scene;
  GameManager& race = *scene.race;
  std::vector<std::string> shown;  // the display at the end of every frame
  for (int frame = 1; frame <= 180; ++frame) {
    scene.Frames(1);
    shown.push_back(race.GetCountDown());
    if (frame < 180) {
      ASSERT_EQ(race.ActiveStage(), RaceStage::Launch) << "frame " << frame;
    }
  }
  EXPECT_EQ(race.ActiveStage(), RaceStage::Car) << "180 frames of 1/60 s reach 3 s";
  // The entries of frames 60 and 120 are left out of the counts. There the summed 1/60 s steps lie
  // right on a whole second, and rounding may show either digit.
  EXPECT_EQ(std::count(shown.begin(), shown.begin() + 59, "3"), 59) << "3 through the first second";
  EXPECT_EQ(std::count(shown.begin() + 60, shown.begin() + 119, "2"), 59);
  EXPECT_EQ(std::count(shown.begin() + 120, shown.begin() + 179, "1"), 59) << "1 through the last second";
  EXPECT_EQ(shown.back(), "Start");
}

// The parameters are added in the configure step, so they exist before any Awake. With a delay of
// 5, 299 frames come to 4.98 s and frame 300 reaches 5 s.
TEST(GameManager, TheCountdownLengthIsTheRaceStartDelayOfTheRemoteParameters) {
  StartedRace scene([](FlowScene& s) {
    s.world.CreateGameObject("Parameters").AddComponent<game::RemoteParameters>().raceStartDelay = 5;
  });
  EXPECT_EQ(scene.race->GetCountDown(), "5");
  scene.Frames(299);
  EXPECT_EQ(scene.race->ActiveStage(), RaceStage::Launch);
  scene.Frames(1);
  EXPECT_EQ(scene.race->ActiveStage(), RaceStage::Car);
}

// Each block runs 400 frames, about 6.7 s and more than twice the three-second countdown, with one
// thing holding it: no game start, time scale 0, or disableCountdown. The last two are set after
// the start, so they have to work on a countdown already under way.
TEST(GameManager, TheCountdownWaitsForTheGameAndHoldsWhenFrozenOrDisabled) {
  {
    FlowScene scene;  // never started
    scene.Build();
    scene.Frames(400);
    EXPECT_EQ(scene.race->ActiveStage(), RaceStage::Launch);
  }
  {
    StartedRace scene;
    scene.world.time.SetTimeScale(0.0f);
    scene.Frames(400);
    EXPECT_EQ(scene.race->ActiveStage(), RaceStage::Launch) << "time scale 0";
    EXPECT_EQ(scene.race->GetCountDown(), "3");
  }
  {
    StartedRace scene;
    scene.race->disableCountdown = true;
    scene.Frames(400);
    EXPECT_EQ(scene.race->ActiveStage(), RaceStage::Launch) << "disableCountdown";
    scene.race->StartCar();
    EXPECT_EQ(scene.race->ActiveStage(), RaceStage::Car) << "StartCar moves on whatever holds the countdown";
  }
}

// SetLevelMoney replaces the run's sum instead of adding to it, so setting 15 twice banks 15 and
// not 30. The stages are cleared after the loss, which leaves only what the restart raises.
TEST(GameManager, EveryStartAndRestartResetsTheStageAndTheRunsMoney) {
  StartedRace scene;
  GameManager& race = *scene.race;
  std::vector<int> money;
  race.LevelMoneyChanged.Add([&](int value) { money.push_back(value); });
  race.SetLevelMoney(15);
  race.SetLevelMoney(15);
  race.StartCar();
  scene.actions->OnCarCrash.Invoke();
  scene.game->LostGame();
  scene.stages.clear();

  scene.game->ReloadLevel();  // OnGameRestarted
  // No frame has run since ReloadLevel, so the reset happens inside the call, through
  // OnGameRestarted.
  EXPECT_EQ(race.ActiveStage(), RaceStage::Launch);
  EXPECT_EQ(race.LevelMoney(), 0);
  EXPECT_EQ(scene.game->Money(), 15) << "banked before the reset";
  EXPECT_THAT(money, ElementsAre(15, 15, 0)) << "every assignment is announced, even of the same value";
  EXPECT_THAT(scene.stages, ElementsAre(RaceStage::Launch));
  EXPECT_EQ(race.GetCountDown(), "3");
}

TEST(GameManager, TheRunsMoneyIsStoredAsEarnedAndBankedAtTheNextStartIfTheAppClosedFirst) {
  int stored = 0;
  {
    StartedRace scene;
    scene.race->SetLevelMoney(40);
    stored = scene.prefs().GetInt(game::GameController::UnbankedMoneySaveKey);
    EXPECT_EQ(stored, 40) << "on disk the moment it is earned";
  }  // the app is closed on the level-end card, before the restart banks it
  // Each FlowScene has a world and prefs of its own, so the second start of the app is imitated by
  // copying the saved sum over by hand. Start-up must add it to the bank, 100 + 40 = 140, and
  // remove its key, or every later start would add it again.
  FlowScene next;
  next.prefs().SetInt(game::GameController::MoneySaveKey, 100);
  next.prefs().SetInt(game::GameController::UnbankedMoneySaveKey, stored);
  next.Build();
  EXPECT_EQ(next.game->Money(), 140);
  EXPECT_EQ(next.prefs().GetInt(game::GameController::MoneySaveKey), 140);
  EXPECT_FALSE(next.prefs().HasKey(game::GameController::UnbankedMoneySaveKey))
      << "banked once, not at every start";

  // The other way to the bank: a restart in the same session. It also has to remove the key, since
  // the next start-up would otherwise bank the same 25 twice.
  StartedRace banking;
  banking.race->SetLevelMoney(25);
  banking.game->LostGame();
  banking.game->ReloadLevel();
  EXPECT_EQ(banking.game->Money(), 25);
  EXPECT_FALSE(banking.prefs().HasKey(game::GameController::UnbankedMoneySaveKey))
      << "a restart banks it too";
}

// OnDriverLost counts only in the Driver stage. Here the run is still in Launch, so it must not
// jump to Finished.
TEST(GameManager, ADriverAtRestWithoutACrashChangesNothing) {
  StartedRace scene;
  scene.actions->OnDriverLost.Invoke();
  EXPECT_EQ(scene.race->ActiveStage(), RaceStage::Launch);
}

// The test adds no listener of its own to these two actions, so the ones found were connected by
// the flow objects when the scene started.
TEST(GameManager, BothCrashActionsAlwaysHaveAListener) {
  StartedRace scene;
  EXPECT_TRUE(scene.actions->OnCarCrash.HasListeners());
  EXPECT_TRUE(scene.actions->OnWallBreak.HasListeners());
}

// The scale goes 1, 2, then 1, 0, 0, and back to 1. The third decrease is the one that tests the
// floor: without it the scale would reach -1 and the last increase would end at 0. The fixed step
// is 0.02 times the scale, 0.04 at scale 2, except at 0, where it stays 0.02 instead of becoming
// zero.
TEST(GameManager, DebugTimeScaleStepsByOneStopsAtZeroAndTheStepFollows) {
  StartedRace scene;
  engine::Time& time = scene.world.time;
  scene.race->IncreaseTimeScale();
  EXPECT_FLOAT_EQ(time.timeScale(), 2.0f);
  EXPECT_FLOAT_EQ(time.fixedDeltaTime, 0.04f);
  for (int i = 0; i < 3; ++i) scene.race->DecreaseTimeScale();
  EXPECT_FLOAT_EQ(time.timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(time.fixedDeltaTime, 0.02f) << "a frozen game keeps a usable step";
  scene.race->IncreaseTimeScale();
  EXPECT_FLOAT_EQ(time.timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(time.fixedDeltaTime, 0.02f);
}

// EXPECT_FLOAT_EQ allows four units in the last place, about 0.0005 at this size. The expected
// figure is 0.0006 above the 1609.344 m of a mile, so changing the constant or the way it is
// computed can fail this test.
TEST(GameManager, MilesAndMetresConvertInSinglePrecision) {
  EXPECT_FLOAT_EQ(GameManager::MileToMeter(), 1609.3446f);
}

}  // namespace
