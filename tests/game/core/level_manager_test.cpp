// The level spawner: the first level one frame after start-up, the level
// sequence past its end, restarts, the three roles, and the game's own scene.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/input/touch_input.h"
#include "engine/storage/world_prefs.h"
#include "game/core/core_types.h"
#include "game/game_types.h"
#include "tests/game/core/level_scene_fixture.h"
#include "tests/game/core/tutorial_save.h"
#include "tests/support/race_flow.h"

namespace {

using level_test::Json;
using level_test::LevelScene;
using level_test::SceneOptions;

// Subscribes in its Start, like every component of the scene that waits for the first level.
class LateListener : public engine::Component {
 public:
  // Event names in the order they arrive, so a test can check the sequence as well as the fact
  // that each event fired.
  std::vector<std::string> seen;
  void Start() override {
    game::GameController& session = *game::GameController::Request(world());
    Listen(session.OnNewLevelLoaded, [this] { seen.push_back("OnNewLevelLoaded"); });
    Listen(session.OnGameStarted, [this] { seen.push_back("OnGameStarted"); });
  }
};

TEST(LevelManager, WalkthroughOfTheFirstLevelOfAFirstSession) {
  // Five levels and nothing saved: the scene starts, every Start subscribes,
  // and one frame later the manager spawns entry 0 with its root 10 m behind
  // the origin, so the car starts at z = 0. The spawn starts the game.
  LevelScene scene;
  scene.Load();
  // The listener is added after Load but before any frame, so its Start runs in the first frame.
  // The first spawn comes in the second frame, which is why the listener misses nothing.
  auto& listener = scene.world.CreateGameObject("Listener").AddComponent<LateListener>();
  scene.Frames(1);
  EXPECT_TRUE(scene.LiveLevels().empty()) << "the manager waits one frame";

  scene.Frames(1);
  game::LevelManager& manager = scene.manager();
  ASSERT_EQ(scene.LiveLevels().size(), 1u);
  game::LevelController& first = *scene.LiveLevels()[0];
  EXPECT_EQ(manager.ActiveLevelController.get(), &first);
  EXPECT_FALSE(manager.NextLevelController);
  EXPECT_FALSE(manager.PreviousLevelController);
  EXPECT_EQ(LevelScene::TemplateOf(first), 0);
  EXPECT_EQ(first.levelIndex, 0);
  EXPECT_TRUE(first.firstSpawnedLevel);
  EXPECT_EQ(first.levelStartPoint(), glm::vec3(0.0f, 0.0f, -10.0f));
  EXPECT_EQ(first.carStartPoint(), glm::vec3(0.0f, 0.0f, 0.0f));
  // A spawned level becomes a child of the manager's object. Lookups by path, such as
  // "Levels/level_0" further down, depend on this.
  EXPECT_EQ(&first.gameObject().transform().parent()->gameObject(), &manager.gameObject());
  EXPECT_EQ(manager.NumberOfTotalLevels, 5);

  // GameController added StartGame before this listener, so the game starts inside the spawn's event.
  EXPECT_EQ(listener.seen, (std::vector<std::string>{"OnGameStarted", "OnNewLevelLoaded"}))
      << "a listener added in Start is in place before the first spawn";
  EXPECT_TRUE(scene.session().IsGameStarted());
  EXPECT_EQ(scene.stage().ActiveStage(), game::RaceStage::Launch);
  EXPECT_EQ(scene.world.log.ErrorCount(), 0);
}

TEST(LevelManager, TheSavedLevelIndexChoosesTheFirstLevel) {
  // The fixture stores 3 under "game_level" before the scene loads. Since 3 lies within the five
  // levels, the template number and the level index agree; they can differ only for indexes past
  // the end of the list.
  LevelScene scene({.savedLevel = 3});
  scene.Load();
  scene.Frames(2);
  ASSERT_EQ(scene.LiveLevels().size(), 1u);
  EXPECT_EQ(LevelScene::TemplateOf(*scene.LiveLevels()[0]), 3);
  EXPECT_EQ(scene.LiveLevels()[0]->levelIndex, 3);
}

TEST(LevelManager, PastTheLastLevelTheLevelsFromRepeatLevelStartRepeatInOrder) {
  // With ten levels, an index below 10 picks its own entry. From 10 on, the entries from
  // repeatFrom to 9 cycle: expected = repeatFrom + (index - 10) % (10 - repeatFrom). For
  // repeatFrom 3 the cycle is 7 long, so index 16 gives 3 + 6 = 9 and index 17 gives 3 + 0 = 3
  // again. For repeatFrom 9 the cycle holds one level, so every later index gives 9.
  struct Case {
    int repeatFrom;
    int index;
    int expected;
  };
  const Case cases[] = {
      {3, 0, 0},  {3, 9, 9},  {3, 10, 3}, {3, 16, 9}, {3, 17, 3}, {3, 24, 3},
      {0, 10, 0}, {0, 19, 9}, {0, 20, 0}, {9, 10, 9}, {9, 11, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("repeat_level_start " + std::to_string(c.repeatFrom) + ", index " + std::to_string(c.index));
    LevelScene scene({.lengths = std::vector<float>(10, 100.0f),
                      .remoteParameters = {{"repeat_level_start", c.repeatFrom}}});
    // No frame is run, because GetDataOfIndex already answers once the scene is loaded and needs
    // no spawned level.
    scene.Load();
    game::LevelManager& manager = scene.manager();
    EXPECT_EQ(manager.GetDataOfIndex(c.index), manager.Levels[c.expected].get());
  }
}

TEST(LevelManager, WithoutARepeatStartEachIndexPastTheLastGetsItsOwnRandomLevelEveryTime) {
  // -1 asks for random levels after the last one. The pick depends on the index alone, so a restart
  // replays the same level and the distances stored for that index stay true.
  LevelScene scene({.lengths = std::vector<float>(10, 100.0f)});
  scene.Load();
  game::LevelManager& manager = scene.manager();
  // A second scene with its own world stands for another session. Its LevelData objects are
  // separate, so the two picks are compared by level name, while repeated picks within one scene
  // can be compared by pointer.
  LevelScene other({.lengths = std::vector<float>(10, 100.0f)});
  other.Load();
  std::set<game::LevelData*> picked;
  for (int index = 10; index < 60; ++index) {
    game::LevelData* data = manager.GetDataOfIndex(index);
    ASSERT_NE(data, nullptr);
    picked.insert(data);
    EXPECT_EQ(data, manager.GetDataOfIndex(index));
    EXPECT_EQ(data->levelName(), other.manager().GetDataOfIndex(index)->levelName()) << "index " << index;
  }
  // Fifty indexes draw from ten levels. The bound is loose on purpose: it rules out a pick that
  // sticks to a few levels without fixing the exact sequence.
  EXPECT_GE(picked.size(), 5u) << "the picks spread over the levels";
  EXPECT_EQ(scene.world.log.WarningCount(), 0) << "-1 is a valid choice, not a data problem";
}

TEST(LevelManager, ARepeatStartOutsideTheLevelsFallsBackToTheRandomPickWithOneLogLine) {
  // 10 is the first value past the last valid index, 9; 25 is far past it; -2 is negative but is
  // not the -1 that asks for random levels.
  for (int repeatFrom : {10, 25, -2}) {
    SCOPED_TRACE(repeatFrom);
    LevelScene scene({.lengths = std::vector<float>(10, 100.0f),
                      .remoteParameters = {{"repeat_level_start", repeatFrom}}});
    scene.Load();
    for (int index = 10; index < 20; ++index) EXPECT_NE(scene.manager().GetDataOfIndex(index), nullptr);
    // Ten lookups went through the fallback, yet there is one warning, so the bad value is
    // reported once and not on each lookup.
    EXPECT_EQ(scene.world.log.WarningCount(), 1);
    EXPECT_TRUE(scene.world.log.Contains("repeat_level_start " + std::to_string(repeatFrom)));
  }
}

TEST(LevelManager, ReloadWithThreeLevelsLeavesExactlyTheFreshLevelAfterTheFrame) {
  // Levels of 15 m: the car is near the second level's end while the first is still behind it.
  LevelScene scene({.lengths = {15.0f, 15.0f, 15.0f}});
  scene.LoadAndRace();
  game::LevelManager& manager = scene.manager();
  // The levels span -10 to 5, 5 to 20 and 20 to 35. At z = 0 the car is past 5 - 10 = -5, so the
  // second level is spawned. At 6 it has crossed 5 and the second level becomes active. At 12 it
  // is past 20 - 10 = 10, so the third is spawned, while the first stays because the car is only 7
  // m into the second. All three roles are then filled.
  for (float z : {0.0f, 6.0f, 12.0f}) {
    scene.SetCarZ(z);
    scene.Frames(2);
  }
  ASSERT_TRUE(manager.PreviousLevelController && manager.ActiveLevelController &&
              manager.NextLevelController);
  game::LevelController* old = manager.ActiveLevelController.get();

  std::vector<game::LevelController*> activeDuringTheEvent;
  scene.session().OnNewLevelLoaded.Add(
      [&] { activeDuringTheEvent.push_back(manager.ActiveLevelController.get()); });
  manager.ReloadManager();
  // This is checked before any frame runs, so the event fires inside ReloadManager itself, and the
  // active role passes to the fresh level only after the listeners have returned.
  EXPECT_EQ(activeDuringTheEvent, std::vector<game::LevelController*>{old})
      << "listeners still see the old level";
  scene.Frames(1);

  ASSERT_EQ(scene.LiveLevels().size(), 1u);
  game::LevelController& fresh = *scene.LiveLevels()[0];
  EXPECT_EQ(manager.ActiveLevelController.get(), &fresh);
  EXPECT_FALSE(manager.PreviousLevelController);
  EXPECT_FALSE(manager.NextLevelController);
  EXPECT_TRUE(fresh.firstSpawnedLevel);
  EXPECT_EQ(fresh.levelIndex, 1) << "the saved index was raised on entering the second level";
  EXPECT_EQ(LevelScene::TemplateOf(fresh), 1);
  // The start point does not depend on the index: level 1 as the first spawned level also has its
  // root at -10, so the car can begin again at z = 0.
  EXPECT_EQ(fresh.levelStartPoint().z, -10.0f);
}

TEST(LevelManager, ARestartAfterALostGameRespawnsTheLevelInTheNextFrame) {
  LevelScene scene;
  scene.LoadAndRace();
  scene.session().LostGame();
  // Kept only to compare addresses. The level behind it is destroyed by the restart, so it must
  // not be dereferenced after the next frame.
  game::LevelController* before = scene.manager().ActiveLevelController.get();
  scene.session().ReloadLevel();
  EXPECT_EQ(scene.manager().ActiveLevelController.get(), before)
      << "nothing is respawned in the frame of the call";
  scene.Frames(1);
  ASSERT_EQ(scene.LiveLevels().size(), 1u);
  EXPECT_NE(scene.LiveLevels()[0], before);
  EXPECT_EQ(scene.manager().ActiveLevelController.get(), scene.LiveLevels()[0]);
  EXPECT_TRUE(scene.session().IsGameStarted());
  EXPECT_EQ(scene.stage().ActiveStage(), game::RaceStage::Launch);
}

TEST(LevelManager, DestroyLevelClearsTheRoleItHeldAndLeavesOtherLevelsAlone) {
  LevelScene scene;
  scene.LoadAndRace();
  game::LevelManager& manager = scene.manager();
  // 85 is past 90 - 10 = 80, so one frame is enough to fill the next role.
  scene.SetCarZ(85.0f);
  scene.Frames(1);
  game::LevelController* next = manager.NextLevelController.get();
  ASSERT_NE(next, nullptr);

  // LoadLevelWithData builds a level but gives it no role, which makes it a level that
  // DestroyLevel has to ignore.
  game::LevelController* stray = manager.LoadLevelWithData(manager.GetDataOfIndex(4));
  ASSERT_NE(stray, nullptr);
  manager.DestroyLevel(stray);
  manager.DestroyLevel(nullptr);
  scene.Frames(1);
  // The three are the active level, the next level and the stray one. The null call before it
  // changed nothing either.
  EXPECT_EQ(scene.LiveLevels().size(), 3u) << "a level in no role is not destroyed";

  manager.DestroyLevel(next);
  // The role is cleared within the call, while the object is only marked for destruction. No frame
  // may run before the next check, since it still reads through the pointer.
  EXPECT_FALSE(manager.NextLevelController);
  EXPECT_TRUE(next->gameObject().IsDestroying());
  EXPECT_TRUE(manager.ActiveLevelController);
}

TEST(LevelManager, WithNoLevelsTheManagerRemovesItselfAndNothingIsSpawned) {
  LevelScene scene({.lengths = {}});
  scene.Load();
  scene.Frames(3);
  EXPECT_EQ(game::LevelManager::Request(scene.world), nullptr);
  EXPECT_EQ(scene.world.Find("Levels"), nullptr);
  // The game starts from the event of the first spawn, so without a level it stays unstarted. An
  // empty list is not logged as an error.
  EXPECT_FALSE(scene.session().IsGameStarted());
  EXPECT_EQ(scene.world.log.ErrorCount(), 0);
}

TEST(LevelManager, WithoutAutoLoadNoLevelIsSpawned) {
  LevelScene scene({.levelManager = {{"AutoLoad", false}}});
  scene.Load();
  scene.Frames(3);
  EXPECT_TRUE(scene.LiveLevels().empty());
  EXPECT_FALSE(scene.manager().ActiveLevelController);
}

TEST(LevelManager, BrokenLevelDataIsLoggedAndSpawnsNothing) {
  LevelScene scene({.lengths = {100.0f}});
  scene.Load();
  game::LevelManager& manager = scene.manager();
  game::LevelData empty;
  EXPECT_EQ(manager.LoadLevel(&empty, glm::vec3(0.0f), 0), nullptr);
  EXPECT_EQ(manager.LoadLevel(nullptr, glm::vec3(0.0f), 0), nullptr);
  // One error for each call: data without a template, and no data at all.
  EXPECT_EQ(scene.world.log.ErrorCount(), 2);

  game::LevelData rootless;
  rootless.levelTemplate = engine::ContentOf(scene.world).Prefab("levels/level_0.prefab.json");
  // The tree is copied before it is edited, so the prefab data held by the content stays as it
  // was. Emptying the root's components removes the LevelController but leaves the EndPoint child.
  auto tree = std::make_shared<Json>(*rootless.levelTemplate.data);
  (*tree)["components"] = Json::array();
  rootless.levelTemplate.data = tree;
  EXPECT_EQ(manager.LoadLevelWithData(&rootless), nullptr);
  EXPECT_TRUE(scene.world.log.Contains("no LevelController"));
  // The frame lets the destruction of the half-built level finish. It must be exactly one: the
  // manager spawns its own first level in the second frame, and that would also be found as
  // "Levels/level_0".
  scene.Frames(1);
  EXPECT_EQ(scene.world.Find("Levels/level_0"), nullptr) << "the half level is not left in the scene";
}

TEST(LevelManager, InDebugBuildsALevelPlacedUnderTheManagerIsPlayedInstead) {
  for (bool debugBuild : {true, false}) {
    SCOPED_TRACE(debugBuild ? "debug build" : "release build");
    LevelScene scene({.debugBuild = debugBuild});
    scene.Load();
    game::LevelManager& manager = scene.manager();
    // Placed before the first frame, so the level is already under the manager when it decides
    // whether to spawn one.
    engine::GameObject* placed =
        engine::ContentOf(scene.world)
            .Instantiate(engine::ContentOf(scene.world).Prefab("levels/level_2.prefab.json"),
                         &manager.gameObject());
    int loaded = 0;
    scene.session().OnNewLevelLoaded.Add([&] { ++loaded; });
    scene.Frames(2);
    EXPECT_EQ(manager.DesignMode, debugBuild);
    EXPECT_EQ(manager.ActiveLevelController.get() == placed->GetComponent<game::LevelController>(),
              debugBuild);
    // In a release build the placed level is neither used nor removed, so it is counted next to
    // the spawned one. In both builds the loaded event fires once, so the game starts either way.
    EXPECT_EQ(scene.LiveLevels().size(), debugBuild ? 1u : 2u);
    EXPECT_EQ(loaded, 1);
  }
}

TEST(RaceScene, RunsHeadlessForSeveralHundredFramesWithoutALoggedError) {
  game::RegisterGameTypes();
  engine::World world;
  tutorial_test::MarkRaceStepsShown(
      engine::PrefsOf(world));  // a returning player: the countdown runs by itself
  test_support::LoadRaceScene(world);
  for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60.0);
  EXPECT_FALSE(game::GameController::Request(world)->IsGameStarted())
      << "the level-start screen waits for a touch";
  engine::TouchInputOf(world).PressDown(0, {270.0f, 576.0f});  // the middle of the screen, on no button
  engine::TouchInputOf(world).Release(0, {270.0f, 576.0f});
  // 370 frames at 60 per second are a little over six seconds, enough for the countdown to end and
  // the stage to reach Car.
  for (int i = 0; i < 370; ++i) world.Frame(1.0 / 60.0);

  EXPECT_EQ(world.log.ErrorCount(), 0);
  game::LevelManager* manager = game::LevelManager::Request(world);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->NumberOfTotalLevels, 10);
  ASSERT_TRUE(manager->ActiveLevelController);
  EXPECT_EQ(manager->ActiveLevelController->levelStartPoint().z, -10.0f);
  EXPECT_TRUE(game::GameController::Request(world)->IsGameStarted());
  EXPECT_EQ(game::GameManager::Request(world)->ActiveStage(), game::RaceStage::Car)
      << "the countdown has run out";
}

TEST(RaceScene, ListsTenLevelsBetween150And1000MetresEachEndingAlongZ) {
  game::RegisterGameTypes();
  engine::World world;
  test_support::LoadRaceScene(world);
  game::LevelManager* manager = game::LevelManager::Request(world);
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->Levels.size(), 10u);
  for (const engine::AssetRef<game::LevelData>& data : manager->Levels) {
    SCOPED_TRACE(data.file);
    // No frame runs in this test, so the ten levels are built directly from their data and none of
    // them takes a role.
    game::LevelController* level = manager->LoadLevelWithData(data.get());
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->levelEndPoint);
    // The local position is measured from the parent and not from the world origin, so it does not
    // depend on where the level was placed.
    const glm::vec3 end = level->levelEndPoint->transform().localPosition();
    // The next level's root is put at this point, so a sideways or vertical offset would shift
    // every level that follows.
    EXPECT_EQ(glm::vec2(end.x, end.y), glm::vec2(0.0f));
    EXPECT_GE(end.z, 150.0f);
    EXPECT_LE(end.z, 1000.0f);
  }
  EXPECT_EQ(world.log.ErrorCount(), 0);
}

}  // namespace
