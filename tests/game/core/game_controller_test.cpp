// The session controller: restoring and wiping the save, the start/lose cycle,
// money and level changes written at once, the reload sequence, the input
// switch and the low-frame-rate detector.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include <sstream>

#include "engine/app/game_runner.h"
#include "engine/app/prefs_tool.h"
#include "engine/core/app_settings.h"
#include "engine/input/touch_input.h"
#include "flow_scene.h"
#include "game/drag_race_game.h"

namespace {

using flow_test::FlowScene;
using flow_test::RecordSessionEvents;
using game::GameController;
using ::testing::ElementsAre;

// The recorder is attached after Build, so it sees only what happens from the first frame on. The
// list is cleared before each later step, so every ElementsAre covers that one step, and an extra
// or missing event shows where it belongs.
TEST(GameController, WalkthroughOfAFirstSessionFromStartUpToTheRestart) {
  // A fresh install: nothing stored, so the player starts on level 0.
  FlowScene scene;
  // WithLevels only stores the count. The level files are written and the LevelManager is added
  // inside Build, so the count has to be given first.
  scene.WithLevels(3).Build();
  GameController& game = *scene.game;
  EXPECT_EQ(game.Level(), 0);
  EXPECT_TRUE(game.IsFirstSession());
  EXPECT_FALSE(scene.prefs().HasKey(GameController::LevelSaveKey)) << "nothing is written back at start-up";
  // The version is stamped even on a fresh install, although no level is stored. The next start-up
  // needs it to tell whether another version wrote the save.
  EXPECT_EQ(scene.prefs().GetString(GameController::SaveVersionKey),
            engine::AppSettingsOf(scene.world).version);

  // One frame after the scene starts the level manager spawns level 0, which starts the game.
  std::vector<std::string> events;
  RecordSessionEvents(game, events);
  scene.Frames(2);
  EXPECT_THAT(events, ElementsAre("OnNewLevelLoaded", "OnGameStarted"));
  EXPECT_TRUE(game.IsGameStarted());

  // The run collects money and ends when the driver comes to rest.
  scene.race->SetLevelMoney(40);
  events.clear();
  game.LostGame();
  EXPECT_THAT(events, ElementsAre("OnGameLost"));
  EXPECT_FALSE(game.IsGameStarted());

  // Restart: the run's money is banked and the level changes announced in this frame...
  events.clear();
  game.ReloadLevel();
  // The order matters: the money has to be banked before OnGameRestarted, because the race manager
  // sets the run's money to 0 on that event. OnLevelChanged carries 0 because a lost run stays on
  // its level, and the restart announces that level again.
  EXPECT_THAT(events, ElementsAre("OnMoneyChanged 40", "OnLevelChanged 0", "OnGameRestarted"));
  EXPECT_EQ(scene.prefs().GetInt(GameController::MoneySaveKey), 40);

  // ...and the level is spawned afresh in the next one, which starts the next run.
  events.clear();
  scene.Frames(1);
  EXPECT_THAT(events, ElementsAre("OnNewLevelLoaded", "OnGameStarted"));
  scene.Frames(1);
  // LiveLevels skips children that are being destroyed, so 1 means the level of the lost run is
  // gone and the new one has not just been added beside it.
  EXPECT_EQ(scene.LiveLevels(), 1);
}

// The listeners go in after Build but before the first frame, the last moment at which none of the
// level events can have been raised yet. The stage is noted as its number; 0 is the Launch that a
// game start resets to.
TEST(GameController, EveryListenerIsInPlaceBeforeTheFirstNewLevelLoaded) {
  FlowScene scene;
  scene.WithLevels(2).Build();
  std::vector<std::string> seen;
  scene.actions->OnGameStarted.Add([&] { seen.push_back("action OnGameStarted"); });
  scene.actions->OnNewLevelLoaded.Add([&] { seen.push_back("action OnNewLevelLoaded"); });
  scene.race->OnRaceStatusChanged.Add(
      [&](game::RaceStage stage) { seen.push_back("stage " + std::to_string(static_cast<int>(stage))); });
  scene.Frames(2);
  // StartGame runs inside OnNewLevelLoaded, so the stage reset and the forwarded start come first.
  EXPECT_THAT(seen, ElementsAre("stage 0", "action OnGameStarted", "action OnNewLevelLoaded"));
}

// The level is still spawned, as LiveLevels shows; only the start that normally follows the spawn
// is held back. Three frames leave one to spare after the two in which an automatic start would
// have happened.
TEST(GameController, AutoStartOffLeavesTheLoadedLevelWaitingForTheStartScreen) {
  FlowScene scene;
  scene.WithLevels(1).Build([](FlowScene& s) { s.game->autoStart = false; });
  scene.Frames(3);
  EXPECT_EQ(scene.LiveLevels(), 1);
  EXPECT_FALSE(scene.game->IsGameStarted());
}

// --- The save ---------------------------------------------------------------

struct VersionCase {
  // Becomes the suffix of the test name through the generator below, so it must be unique within
  // the table and hold only letters, digits and underscores.
  const char* what;
  const char* stored;  // "last_save_version" before start-up; "" = missing
  bool clearDataForOldVersions;
  // True when every seeded key must survive start-up; false when only the new version stamp may be
  // left.
  bool dataKept;
};

class GameControllerVersion : public ::testing::TestWithParam<VersionCase> {};

// The save is seeded through the prefs before Build, since Build runs the controller's start-up,
// which compares the versions and restores the data. Whatever is checked afterwards is the result
// of that start-up alone, as no frame is run.
TEST_P(GameControllerVersion, WipesTheSaveOnlyWhenAnotherVersionWroteIt) {
  const VersionCase& c = GetParam();
  FlowScene scene;
  engine::AppSettingsOf(scene.world).version = "1.1";
  // A first launch has to look like a save without the version key, so in that case nothing is
  // written here.
  if (*c.stored) scene.prefs().SetString(GameController::SaveVersionKey, c.stored);
  scene.prefs().SetInt(GameController::LevelSaveKey, 4);
  scene.prefs().SetInt(GameController::MoneySaveKey, 50);
  // A key the controller has no field for. It shows that a wipe empties the whole store, not just
  // the level and money.
  scene.prefs().SetInt("x", 1);
  scene.Build([&](FlowScene& s) { s.game->clearDataForOldVersions = c.clearDataForOldVersions; });

  EXPECT_EQ(scene.prefs().GetString(GameController::SaveVersionKey), "1.1");
  EXPECT_EQ(scene.prefs().HasKey("x"), c.dataKept);
  // Kept data makes four entries: version, level, money and x. After a wipe only the version stamp
  // is left, so it must be written after the erasing, not before.
  EXPECT_EQ(scene.prefs().Entries().size(), c.dataKept ? 4u : 1u);
  EXPECT_EQ(scene.game->Level(), c.dataKept ? 4 : 0);
  EXPECT_EQ(scene.game->Money(), c.dataKept ? 50 : 0);
  // A wipe also removes the level key, and a save without a level counts as a first session again.
  EXPECT_EQ(scene.game->IsFirstSession(), !c.dataKept);
}

// The running version is 1.1 in each case. A missing version does not count as another version, so
// the first case keeps its data even with the option on; a stored 1.0 loses it only when the
// option is on.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameControllerVersion,
    ::testing::Values(VersionCase{"FirstLaunchOnlyRecordsTheVersion", "", true, true},
                      VersionCase{"UpdateWithTheOptionOnErasesEverything", "1.0", true, false},
                      VersionCase{"UpdateWithTheOptionOffKeepsTheData", "1.0", false, true},
                      VersionCase{"SameVersionKeepsTheData", "1.1", true, true}),
    [](const auto& info) { return std::string(info.param.what); });

// The update path as a player meets it: the app is run with one version, the
// save gains a key, and the next run, of a newer version, finds it wiped.
TEST(GameController, ANewAppVersionOnTheCommandLineWipesTheSaveOfTheLastRun) {
  // The FlowScene constructor normally registers the types, but this test makes no FlowScene.
  flow_test::RegisterTypes();
  // One folder holds both the content and the save, so the save lasts from one run to the next and
  // is removed when the test ends.
  flow_test::TempContent dirs;
  dirs.Write("content/flow.scene.json",
             R"({"objects": [{"name": "Game", "components": [{"type": "GameController"}]}]})");
  // Both paths are kept as named strings because argv in play holds bare pointers into them; a
  // temporary would be gone before the program reads its arguments.
  const std::string data = (dirs.root / "data").string();
  const std::string content = (dirs.root / "content").string();
  // Each call makes a new game object and runs the whole program for ten frames without a window.
  // The save in the data folder is what links one run to the next.
  auto play = [&](const char* version) {
    const char* argv[] = {"dragrace",      "--data-dir", data.c_str(),      "--content",
                          content.c_str(), "--scene",    "flow.scene.json", "--app-version",
                          version,         "--headless", "--frames",        "10"};
    game::DragRaceGame dragRace;
    EXPECT_EQ(engine::RunProgram(static_cast<int>(std::size(argv)), argv, dragRace), 0);
  };
  // Runs the prefs tool on the same data folder and returns its exit code. The text it prints is
  // handed over only when the caller passes a string for it.
  auto prefs = [&](std::vector<std::string> args, std::string* out = nullptr) {
    std::ostringstream text, errors;
    engine::Log log;
    const int code = engine::RunPrefsTool(args, dirs.root / "data", text, errors, log);
    if (out) *out = text.str();
    return code;
  };

  play("1.0");
  // An ASSERT, because if x were never stored, its absence at the end would prove nothing about
  // the wipe.
  ASSERT_EQ(prefs({"set", "x", "int", "1"}), 0);
  play("1.1");
  std::string version;
  EXPECT_EQ(prefs({"get", "last_save_version"}, &version), 0);
  EXPECT_EQ(version, "1.1\n");
  // The tool answers 1 for a key that is not stored, so the exit code is enough to show the wipe.
  EXPECT_EQ(prefs({"get", "x"}), 1) << "x is gone";
}

struct StoredLevelCase {
  const char* what;
  int stored;  // std::numeric_limits<int>::min(): missing
  int level;
  bool firstSession;
};

class GameControllerStoredLevel : public ::testing::TestWithParam<StoredLevelCase> {};

// The level is stored before Build, since start-up reads it. Level and first-session flag are
// checked apart because a missing level and a stored 0 both give level 0 but differ in the flag.
TEST_P(GameControllerStoredLevel, RestoresTheLevelAndTreatsNoneAsAFirstSession) {
  const StoredLevelCase& c = GetParam();
  FlowScene scene;
  // The smallest int stands for a missing key and is never written, which is why the lowest value
  // tested as stored is one above it.
  if (c.stored != std::numeric_limits<int>::min())
    scene.prefs().SetInt(GameController::LevelSaveKey, c.stored);
  scene.Build();
  EXPECT_EQ(scene.game->Level(), c.level);
  EXPECT_EQ(scene.game->IsFirstSession(), c.firstSession);
}

// The values are brought into the range 0 to kMaxLevelIndex. A negative one, such as -3, becomes
// level 0 and counts as a first session; a stored 0 is a real save and does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameControllerStoredLevel,
    ::testing::Values(StoredLevelCase{"Missing", std::numeric_limits<int>::min(), 0, true},
                      StoredLevelCase{"Negative", -3, 0, true}, StoredLevelCase{"Zero", 0, 0, false},
                      StoredLevelCase{"Saved", 7, 7, false},
                      StoredLevelCase{"EditedToIntMax", std::numeric_limits<int>::max(),
                                      GameController::kMaxLevelIndex, false},
                      StoredLevelCase{"EditedToIntMin", std::numeric_limits<int>::min() + 1, 0, true}),
    [](const auto& info) { return std::string(info.param.what); });

// No frame is run here, so each value found in the prefs was written by the call itself and not by
// a later update.
TEST(GameController, MoneyAndLevelChangesAreStoredAtOnceAndAnnounced) {
  FlowScene scene;
  scene.Build();
  GameController& game = *scene.game;
  std::vector<std::string> events;
  RecordSessionEvents(game, events);

  game.EarnMoney(30);
  EXPECT_EQ(scene.prefs().GetInt(GameController::MoneySaveKey), 30);
  EXPECT_TRUE(game.SpendMoney(30)) << "spending exactly all the money is allowed";
  EXPECT_EQ(game.Money(), 0);
  EXPECT_FALSE(game.SpendMoney(1));
  EXPECT_EQ(game.Money(), 0);
  // No level was stored, so the index goes from 0 to 1; SetLevel then jumps straight to 5 without
  // passing the levels between.
  game.IncreaseLevel();
  EXPECT_EQ(scene.prefs().GetInt(GameController::LevelSaveKey), 1);
  game.SetLevel(5);
  EXPECT_EQ(scene.prefs().GetInt(GameController::LevelSaveKey), 5);
  EXPECT_THAT(events,
              ElementsAre("OnMoneyChanged 30", "OnMoneyChanged 0", "OnLevelChanged 1", "OnLevelChanged 5"))
      << "a refused purchase raises nothing";
}

// The save starts 5 below the largest int, so earning 100 would overflow by 95. The sum has to
// stop at the limit, both in memory and in the prefs.
TEST(GameController, MoneyStopsAtTheEndsOfTheIntRangeInsteadOfWrapping) {
  FlowScene scene;
  scene.prefs().SetInt(GameController::MoneySaveKey, std::numeric_limits<int>::max() - 5);
  scene.Build();
  scene.game->EarnMoney(100);
  EXPECT_EQ(scene.game->Money(), std::numeric_limits<int>::max());
  EXPECT_EQ(scene.prefs().GetInt(GameController::MoneySaveKey), std::numeric_limits<int>::max());
}

// Keys of other subsystems go too, and so does the version stamp, so the store ends up empty. The
// money and level already loaded are not touched.
TEST(GameController, ClearSaveDataErasesEveryKeyButKeepsTheSessionInMemory) {
  FlowScene scene;
  scene.Build();
  scene.game->EarnMoney(12);
  scene.game->SetLevel(3);
  scene.prefs().SetInt("other_subsystem_key", 1);
  scene.game->ClearSaveData();
  EXPECT_TRUE(scene.prefs().Entries().empty());
  EXPECT_EQ(scene.game->Money(), 12);
  EXPECT_EQ(scene.game->Level(), 3);
}

// EarnMoney writes the money key in both rounds, so a missing key at the end can only come from
// the controller's removal.
TEST(GameController, WithoutAutoSaveTheSaveIsErasedWhenTheControllerGoes) {
  for (const bool autoSave : {true, false}) {
    FlowScene scene;
    scene.Build([&](FlowScene& s) { s.game->autoSave = autoSave; });
    scene.game->EarnMoney(5);
    scene.world.Destroy(scene.game->gameObject());
    scene.Frames(1);
    EXPECT_EQ(scene.prefs().HasKey(GameController::MoneySaveKey), autoSave) << "autoSave " << autoSave;
  }
}

// --- Starting and ending ----------------------------------------------------

TEST(GameController, ListenersSeeTheSessionStateFromBeforeTheChangeAndRepeatsAreIgnored) {
  FlowScene scene;
  scene.Build();
  GameController& game = *scene.game;
  std::vector<std::string> seen;
  // Reads the flag from inside the event, which shows whether the controller changes its state
  // before or after calling its listeners.
  auto note = [&](const char* event) {
    seen.push_back(std::string(event) + (game.IsGameStarted() ? " started" : " idle"));
  };
  game.OnGameStarted.Add([&] { note("OnGameStarted"); });
  game.OnGameLost.Add([&] { note("OnGameLost"); });
  game.OnGameWin.Add([&] { note("OnGameWin"); });

  game.LostGame();  // not started: ignored
  game.StartGame();
  game.StartGame();  // already started: ignored
  game.WinGame();
  game.WinGame();  // not started: ignored
  game.StartGame();
  game.LostGame();
  // Seven calls give four events. A start is announced while the flag still says idle, and a win
  // or loss while it still says started, so the flag changes only after the listeners have run.
  EXPECT_THAT(seen, ElementsAre("OnGameStarted idle", "OnGameWin started", "OnGameStarted idle",
                                "OnGameLost started"));
}

TEST(GameController, ReloadWhileALevelIsPlayedOnlyBanksTheRunsMoney) {
  FlowScene scene;
  scene.WithLevels(2).Build();
  scene.Frames(2);
  ASSERT_TRUE(scene.game->IsGameStarted());
  scene.race->SetLevelMoney(25);
  std::vector<std::string> events;
  RecordSessionEvents(*scene.game, events);

  scene.game->ReloadLevel();
  // Three frames are more than a restart needs to respawn its level, so a reload queued by mistake
  // would show in the events.
  scene.Frames(3);
  EXPECT_THAT(events, ElementsAre("OnMoneyChanged 25")) << "no level change, restart or respawn";
  EXPECT_EQ(scene.game->Money(), 25);
  EXPECT_EQ(scene.LiveLevels(), 1);

  // The run goes on from 0, so the restart at its end does not bank the same money again.
  EXPECT_EQ(scene.race->LevelMoney(), 0);
  // The 5 is added to what the run holds, as play would do. If the 25 were still there, the run
  // would reach 30 and the bank 55 instead of 30.
  scene.race->SetLevelMoney(scene.race->LevelMoney() + 5);
  scene.game->LostGame();
  scene.game->ReloadLevel();
  EXPECT_EQ(scene.game->Money(), 30);
}

// With the option off, touch stays on throughout. With it on, touch is on only between StartGame
// and LostGame.
TEST(GameController, TouchInputIsOnOnlyWhileALevelIsPlayedWhenAskedFor) {
  for (const bool onlyInGameplay : {false, true}) {
    FlowScene scene;
    scene.Build([&](FlowScene& s) { s.game->allowInputOnlyInGameplay = onlyInGameplay; });
    engine::TouchInput& touch = engine::TouchInputOf(scene.world);
    EXPECT_EQ(touch.enabled(), !onlyInGameplay) << "at start-up, option " << onlyInGameplay;
    scene.game->StartGame();
    EXPECT_TRUE(touch.enabled());
    scene.game->LostGame();
    EXPECT_EQ(touch.enabled(), !onlyInGameplay) << "after the run, option " << onlyInGameplay;
  }
}

TEST(GameController, AsksTheAppForPortraitAndTheLockedFrameRateWithoutVSync) {
  FlowScene scene;
  // Set to the opposite first, so that Portrait at the end is a change made by the controller and
  // not a default.
  engine::AppSettingsOf(scene.world).orientation = engine::ScreenOrientation::Landscape;
  scene.Build([](FlowScene& s) { s.game->lockFrameRate = 30; });
  const engine::AppSettings& app = engine::AppSettingsOf(scene.world);
  EXPECT_EQ(app.orientation, engine::ScreenOrientation::Portrait);
  EXPECT_EQ(app.targetFrameRate, 30);
  EXPECT_EQ(app.vSyncCount, 0);
}

// --- Low frame rate ---------------------------------------------------------

// Counts OnLowFPSMode and notes the frame it first came in.
struct LowFpsWatch {
  int raised = 0;
  int frame = 0;
  // The listener keeps the addresses of this watch and of the scene, so a watch must not be copied
  // or moved, and both must last as long as frames are run.
  explicit LowFpsWatch(FlowScene& scene) {
    scene.actions->OnLowFPSMode.Add([this, &scene] {
      // The old count is compared, so the frame is noted on the first call and kept when later
      // calls come.
      if (raised++ == 0) frame = scene.world.frameCount();
    });
  }
};

constexpr double kFrame25 = 1.0 / 25.0;

TEST(GameController, ASteady25FramesPerSecondDeclaresLowFpsModeOnceAfterTenSeconds) {
  FlowScene scene;
  scene.Build();
  LowFpsWatch watch(scene);
  // The smoothed rate starts high and first falls below 30 in frame 18; ten game seconds are 250 frames more.
  scene.Frames(266, kFrame25);
  EXPECT_EQ(watch.raised, 0);
  scene.Frames(4, kFrame25);
  EXPECT_EQ(watch.raised, 1);
  // Frame 18 plus 10 / 0.04 = 250 frames gives about 268. The checks at 266 and 270 frames, and
  // this lower bound, leave a little room for rounding.
  EXPECT_GE(watch.frame, 267);
  // These 1000 frames are 40 game seconds, long enough for several more declarations if the
  // detector could fire again.
  scene.Frames(1000, kFrame25);
  EXPECT_EQ(watch.raised, 1) << "declared once per controller";
  EXPECT_TRUE(scene.world.log.Contains("low frame rate"));
}

// The two slow stretches last about 7 s and at most 240 * 0.04 = 9.6 s. Together they pass ten
// seconds, so no declaration after the second one shows that the fast frames set the count back to
// zero.
TEST(GameController, AFrameBackAtThirtyOrAboveRestartsTheTenSeconds) {
  FlowScene scene;
  scene.Build();
  LowFpsWatch watch(scene);
  scene.Frames(200, kFrame25);   // about 7 s low
  scene.Frames(5, 1.0 / 200.0);  // the smoothed rate climbs back over 30 within these frames
  scene.Frames(240, kFrame25);   // under 10 s low again
  EXPECT_EQ(watch.raised, 0);
  // Brings the second stretch to at most 270 * 0.04 = 10.8 s, enough for a full ten seconds even
  // though the smoothed rate needs some frames to fall below 30 again.
  scene.Frames(30, kFrame25);
  EXPECT_EQ(watch.raised, 1);
}

// The frames take 40 s of frame time at a low rate, but with time scale 0 no game time passes, so
// the ten seconds never fill up.
TEST(GameController, AFrozenGameNeverDeclaresLowFpsMode) {
  FlowScene scene;
  scene.world.time.SetTimeScale(0.0f);
  scene.Build();
  LowFpsWatch watch(scene);
  scene.Frames(1000, kFrame25);
  EXPECT_EQ(watch.raised, 0) << "the ten seconds are game time";
}

}  // namespace
