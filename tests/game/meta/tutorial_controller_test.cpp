// The first-run tutorial in the shipped race scene, played through touches as
// a new player plays it.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/touch_input.h"
#include "engine/sdk/publisher_sdk.h"
#include "engine/storage/world_prefs.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/core/prefs_x.h"
#include "game/core/tutorial_flags.h"
#include "game/game_types.h"
#include "game/meta/tutorial_controller.h"
#include "game/progression/incremental_parameter_controller.h"
#include "game/ui/level_start_ui_controller.h"
#include "game/ui/tutorial_ui_controller.h"
#include "game/vehicle/vehicle_controller.h"
#include "tests/game/core/tutorial_save.h"
#include "tests/support/race_flow.h"

namespace {

using game::RaceStage;
using game::Zone;
namespace Flags = game::TutorialFlags;

constexpr double kFrame = 1.0 / 60.0;
constexpr glm::vec2 kOpenSpot{270.0f, 576.0f};  // the middle of the 540 x 960 screen, on no button

// The race scene on a save prepared by `prepare` (in memory unless a file is given).
struct TutorialRace {
  engine::World world{1};

  explicit TutorialRace(const std::function<void(engine::Prefs&)>& prepare = {},
                        const std::filesystem::path& saveFile = {}) {
    game::RegisterGameTypes();
    if (!saveFile.empty()) world.SetService(engine::Prefs::OpenFile(saveFile, world.log));
    if (prepare) prepare(engine::PrefsOf(world));
    test_support::LoadRaceScene(world);
    car().OnGearChanged.Add([this](int gear, Zone zone) { gearEvents.push_back({gear, zone}); });
  }

  game::TutorialController* tutorial() { return game::TutorialController::Request(world); }
  game::VehicleController& car() { return *game::VehicleController::Request(world); }
  game::GameManager& manager() { return *game::GameManager::Request(world); }
  game::GameController& session() { return *game::GameController::Request(world); }
  game::TutorialUIController& hand() { return *world.FindFirstActive<game::TutorialUIController>(); }
  game::LevelStartUIController& levelStart() {
    return *world.FindFirstActive<game::LevelStartUIController>();
  }
  game::GearParameter& gear() { return game::IncrementalParameterController::Instance(world)->gear; }
  engine::Prefs& prefs() { return engine::PrefsOf(world); }
  bool flag(std::string_view key) { return game::PrefsX::GetBool(prefs(), key); }
  float timeScale() const { return world.time.timeScale(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  void Tap() {
    engine::TouchInputOf(world).PressDown(0, kOpenSpot);
    engine::TouchInputOf(world).Release(0, kOpenSpot);
  }
  // Frames (each after `each`) until `done` holds; false when `limit` frames pass first.
  template <class Done, class Each>
  bool FramesUntil(Done done, int limit, Each each) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      each();
      world.Frame(kFrame);
    }
    return done();
  }
  template <class Done>
  bool FramesUntil(Done done, int limit) {
    return FramesUntil(done, limit, [] {});
  }
  void StartRun() {
    Frames(3);
    Tap();
    Frames(2);
    ASSERT_TRUE(session().IsGameStarted());
  }
  std::vector<std::string> TutorialEvents() {
    std::vector<std::string> out;
    for (const engine::PublisherEvent& e : engine::PublisherSdkOf(world).events())
      if (e.kind == engine::PublisherEventKind::TutorialStepStarted)
        out.push_back("started " + e.name);
      else if (e.kind == engine::PublisherEventKind::TutorialStepCompleted)
        out.push_back("completed");
    return out;
  }

  std::vector<std::pair<int, Zone>> gearEvents;
};

TEST(TutorialController, WalkthroughOfTheFirstRaceAndTheStartScreenAfterIt) {
  TutorialRace race;
  race.StartRun();

  // Launch: the hand asks for taps and the countdown stands still, for as long as the player waits.
  EXPECT_TRUE(race.hand().IsActive());
  EXPECT_TRUE(race.flag(Flags::LaunchDone)) << "stored the moment it is shown";
  race.Frames(5 * 60);
  EXPECT_EQ(race.manager().ActiveStage(), RaceStage::Launch) << "the 3-second countdown is held";

  // Tapping while the hand asks revs the needle into the green; the hand goes, and 0.3 s later the car
  // starts without another tap.
  ASSERT_TRUE(race.FramesUntil([&] { return !race.hand().IsActive(); }, 300, [&] { race.Tap(); }));
  const double greenAt = race.world.time.unscaledTimeExact();
  ASSERT_TRUE(race.FramesUntil([&] { return race.manager().ActiveStage() == RaceStage::Car; }, 60));
  EXPECT_NEAR(race.world.time.unscaledTimeExact() - greenAt, 0.3, kFrame + 1e-6);
  ASSERT_EQ(race.gearEvents.size(), 1u) << "the start signal";

  // Gear: taps before the gear step shift nothing; the step freezes the game with the car still in gear 0.
  ASSERT_TRUE(race.FramesUntil([&] { return race.flag(Flags::GearDone); }, 600, [&] { race.Tap(); }));
  EXPECT_EQ(race.car().currentGear, 0);
  EXPECT_EQ(race.gearEvents.size(), 1u);
  EXPECT_TRUE(race.hand().IsActive());
  EXPECT_EQ(race.timeScale(), 0.0f);
  const float frozenZ = race.car().transform().position().z;
  race.Frames(60);
  EXPECT_EQ(race.car().transform().position().z, frozenZ) << "the car stands while frozen";
  EXPECT_EQ(race.gearEvents.size(), 1u);

  // The first tap shifts, judged in the green at the frozen needle, and lets the race go on.
  race.Tap();
  race.Frames(1);
  ASSERT_EQ(race.gearEvents.size(), 2u);
  EXPECT_EQ(race.gearEvents[1], std::make_pair(1, Zone::Right));
  EXPECT_EQ(race.timeScale(), 1.0f);
  EXPECT_FALSE(race.hand().IsActive());

  // Nitrous: shifting in the green up to the top gear, the first chance of a burn freezes the game again.
  ASSERT_TRUE(race.FramesUntil([&] { return race.flag(Flags::NosDone); }, 1200,
                               [&] {
                                 if (race.car().ShouldTapForSuccess(0.02f)) race.car().IncreaseGear();
                               }));
  EXPECT_EQ(race.timeScale(), 0.0f);
  EXPECT_TRUE(race.car().IsGearMaxed());
  race.Frames(30);
  EXPECT_FALSE(race.car().IsNosActive());
  race.Tap();
  race.Frames(1);
  EXPECT_TRUE(race.car().IsNosActive());
  EXPECT_EQ(race.timeScale(), 1.0f);
  EXPECT_FALSE(race.hand().IsActive());
  EXPECT_EQ(race.TutorialEvents(),
            (std::vector<std::string>{"started launch_tutorial", "completed", "started gear_tutorial",
                                      "completed", "started nose_tutorial", "completed"}));

  // The run ends; the restart brings the start screen stripped to the gear card under the hand.
  ASSERT_TRUE(race.FramesUntil([&] { return !race.session().IsGameStarted(); }, 60 * 60));
  race.session().ReloadLevel();
  race.Frames(2);
  game::LevelStartUIController& screen = race.levelStart();
  ASSERT_TRUE(screen.IsActive());
  EXPECT_TRUE(screen.disableGameStart);
  EXPECT_TRUE(race.hand().IsActive());
  EXPECT_TRUE(screen.gearButton->gameObject().activeInHierarchy());
  EXPECT_FALSE(screen.extractionButton->gameObject().activeSelf());
  EXPECT_FALSE(screen.incomeButton->gameObject().activeSelf());
  EXPECT_FALSE(screen.gameStartText->gameObject().activeSelf());
  race.Tap();
  race.Frames(30);
  EXPECT_FALSE(race.session().IsGameStarted()) << "a touch beside the gear card does not start";

  // Buying the gear level gives the screen back within one frame, and the tutorial, with nothing left, goes.
  ASSERT_TRUE(race.gear().CanAffordNextLevel());
  race.gear().BuyNextLevel();
  race.Frames(1);
  EXPECT_FALSE(screen.disableGameStart);
  EXPECT_FALSE(race.hand().IsActive());
  EXPECT_TRUE(screen.extractionButton->gameObject().activeSelf());
  EXPECT_TRUE(screen.incomeButton->gameObject().activeSelf());
  EXPECT_TRUE(screen.gameStartText->gameObject().activeSelf());
  EXPECT_EQ(race.tutorial(), nullptr);
  race.Tap();
  race.Frames(2);
  EXPECT_TRUE(race.session().IsGameStarted());
  EXPECT_EQ(race.world.log.ErrorCount(), 0);
}

TEST(TutorialController, AStepShownWhenTheAppClosedIsNotShownAgain) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tutorial_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path save = dir / "prefs.sqlite3";
  {
    TutorialRace first({}, save);
    first.StartRun();
    ASSERT_TRUE(first.hand().IsActive());
  }  // closed while the launch step shows
  TutorialRace second({}, save);
  second.StartRun();
  EXPECT_FALSE(second.hand().IsActive());
  EXPECT_TRUE(second.FramesUntil([&] { return second.manager().ActiveStage() == RaceStage::Car; }, 200))
      << "the countdown runs by itself";
  std::filesystem::remove_all(dir);
}

TEST(TutorialController, WithEveryStepDoneAndAGearBoughtItIsGoneFromTheFirstFrame) {
  TutorialRace race([](engine::Prefs& prefs) { tutorial_test::MarkRaceStepsShown(prefs); });
  race.gear().SetLevel(1);
  race.Frames(1);
  EXPECT_EQ(race.tutorial(), nullptr);
  EXPECT_FALSE(race.car().ShiftInputHeld());
}

TEST(TutorialController, TheGearCardStepWaitsUntilThePlayerCanPayForALevel) {
  struct Case {
    int money;
    bool held;
  };
  for (const Case c : {Case{0, false}, Case{59, false}, Case{60, true}}) {
    TutorialRace race([](engine::Prefs& prefs) { tutorial_test::MarkRaceStepsShown(prefs); });
    race.Frames(3);
    race.session().EarnMoney(c.money);
    race.session().ReloadLevel();
    race.Frames(2);
    EXPECT_EQ(race.levelStart().disableGameStart, c.held) << c.money;
    race.Tap();
    race.Frames(2);
    EXPECT_EQ(race.session().IsGameStarted(), !c.held) << c.money;
  }
}

TEST(TutorialController, AFreezeGivesBackTheTimeScaleTheGameRanAt) {
  TutorialRace race([](engine::Prefs& prefs) { game::PrefsX::SetBool(prefs, Flags::LaunchDone, true); });
  race.world.time.SetTimeScale(2.0f);
  race.StartRun();
  ASSERT_TRUE(race.FramesUntil([&] { return race.flag(Flags::GearDone); }, 600));
  EXPECT_EQ(race.timeScale(), 0.0f);
  race.Tap();
  race.Frames(2);
  EXPECT_EQ(race.car().currentGear, 1);
  EXPECT_EQ(race.timeScale(), 2.0f);
}

}  // namespace
