// Level chaining: the next level spawned ahead of the car, the active role
// handed on at the boundary, and the level behind destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "tests/game/core/level_scene_fixture.h"

namespace {

using level_test::Json;
using level_test::LevelScene;
using level_test::SceneOptions;

TEST(LevelController, WalkthroughOfTheCarCrossingALevelBoundary) {
  // Levels of 100 m: the first level's root is at z = -10 and its end at 90.
  LevelScene scene;
  scene.LoadAndRace();
  game::LevelManager& manager = scene.manager();
  game::LevelController& first = *manager.ActiveLevelController;
  std::vector<std::string> events;
  scene.session().OnLevelChanged.Add(
      [&](int level) { events.push_back("OnLevelChanged " + std::to_string(level)); });
  scene.actions().PassedCheckpoint.Add([&] { events.push_back("PassedCheckpoint"); });

  // Up to 10 m before the end nothing is spawned; past it, exactly one level, at the end point.
  scene.SetCarZ(80.0f);
  scene.Frames(3);
  EXPECT_EQ(scene.LiveLevels().size(), 1u);
  scene.SetCarZ(80.5f);
  scene.Frames(3);
  ASSERT_EQ(scene.LiveLevels().size(), 2u);
  game::LevelController& second = *manager.NextLevelController;
  EXPECT_EQ(second.levelStartPoint(), glm::vec3(0.0f, 0.0f, 90.0f));
  EXPECT_EQ(second.levelIndex, 1);
  EXPECT_EQ(LevelScene::TemplateOf(second), 1);
  EXPECT_FALSE(second.firstSpawnedLevel);
  EXPECT_TRUE(events.empty());

  // Crossing the next level's root hands the active role on and raises the saved index.
  scene.SetCarZ(90.0f);
  scene.Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"OnLevelChanged 1", "PassedCheckpoint"}));
  EXPECT_EQ(scene.session().Level(), 1);
  EXPECT_EQ(engine::PrefsOf(scene.world).GetInt("game_level", -1), 1);
  EXPECT_EQ(manager.ActiveLevelController.get(), &second);
  EXPECT_EQ(manager.PreviousLevelController.get(), &first);
  EXPECT_FALSE(manager.NextLevelController);
  EXPECT_TRUE(first.isUsed());

  // The level behind goes once the car is more than 10 m into the new one.
  scene.SetCarZ(100.0f);
  scene.Frames(3);
  EXPECT_EQ(scene.LiveLevels().size(), 2u);
  scene.SetCarZ(100.5f);
  scene.Frames(1);
  EXPECT_FALSE(manager.PreviousLevelController);
  EXPECT_EQ(scene.LiveLevels(), std::vector<game::LevelController*>{&second});

  // And the chain goes on: the third level for index 2 at the second one's end.
  scene.SetCarZ(180.5f);
  scene.Frames(1);
  ASSERT_TRUE(manager.NextLevelController);
  EXPECT_EQ(manager.NextLevelController->levelIndex, 2);
  EXPECT_EQ(manager.NextLevelController->levelStartPoint().z, 190.0f);
  EXPECT_EQ(events.size(), 2u) << "each event fired once";
  EXPECT_EQ(scene.world.log.ErrorCount(), 0);
}

TEST(LevelController, DuringTheCountdownNothingChainsWhereverTheCarIs) {
  LevelScene scene;
  scene.Load();
  scene.Frames(2);
  scene.SetCarZ(150.0f);
  scene.Frames(30);
  EXPECT_EQ(scene.stage().ActiveStage(), game::RaceStage::Launch);
  EXPECT_EQ(scene.LiveLevels().size(), 1u);
  EXPECT_EQ(scene.session().Level(), 0);
}

TEST(LevelController, AfterTheCrashTheActiveLevelStillSpawnsAheadButTheLevelBehindDoesNot) {
  LevelScene scene;
  scene.LoadAndRace();
  game::LevelManager& manager = scene.manager();
  scene.SetCarZ(85.0f);
  scene.Frames(2);
  scene.SetCarZ(95.0f);  // into the second level, the first still behind it
  scene.Frames(2);
  game::LevelController* second = manager.ActiveLevelController.get();
  ASSERT_TRUE(manager.PreviousLevelController);

  scene.actions().OnCarCrash.Invoke();
  ASSERT_EQ(scene.stage().ActiveStage(), game::RaceStage::Driver);
  scene.Frames(3);
  EXPECT_FALSE(manager.NextLevelController) << "the first level must not put a level on top of the second";
  EXPECT_EQ(scene.LiveLevels().size(), 2u);

  scene.SetCarZ(185.0f);
  scene.Frames(2);
  ASSERT_TRUE(manager.NextLevelController);
  EXPECT_EQ(manager.NextLevelController->levelStartPoint().z, 190.0f);
  EXPECT_EQ(manager.ActiveLevelController.get(), second);
  EXPECT_FALSE(manager.PreviousLevelController) << "the level behind is destroyed in the Driver stage too";
}

TEST(LevelController, LevelsShorterThanTheOffsetsStillLeaveAtMostThreeLevels) {
  // 8 m levels: the car enters the next level before the one behind it is 10 m away.
  LevelScene scene({.lengths = std::vector<float>(40, 8.0f)});
  scene.LoadAndRace();
  std::size_t most = 0;
  for (float z = 0.0f; z <= 200.0f; z += 1.0f) {
    scene.SetCarZ(z);
    scene.Frames(2);
    most = std::max(most, scene.LiveLevels().size());
  }
  EXPECT_LE(most, 3u);
  EXPECT_EQ(scene.session().Level(), 26) << "every 8 m boundary from z = -2 to 198 was crossed once";
}

TEST(LevelController, ALevelIsNeverActivatedUnlessItIsTheNextOneAndNeverTwice) {
  LevelScene scene;
  scene.LoadAndRace();
  game::LevelManager& manager = scene.manager();
  game::LevelController* stray = manager.LoadLevelWithData(manager.GetDataOfIndex(3));
  stray->transform().SetPosition({0.0f, 0.0f, 20.0f});
  scene.SetCarZ(30.0f);
  scene.Frames(3);
  EXPECT_EQ(scene.session().Level(), 0) << "a level in no role is not entered";

  // Into the second level, then back over the boundary into the first, which was left.
  scene.SetCarZ(85.0f);
  scene.Frames(2);
  scene.SetCarZ(91.0f);
  scene.Frames(2);
  scene.SetCarZ(50.0f);
  scene.Frames(3);
  scene.SetCarZ(91.0f);
  scene.Frames(3);
  EXPECT_EQ(scene.session().Level(), 1);
}

TEST(LevelController, WithoutACarOrAnEndPointNothingChainsAndNothingCrashes) {
  LevelScene scene;
  scene.LoadAndRace();
  scene.world.Destroy(scene.car());
  scene.Frames(10);
  EXPECT_EQ(scene.LiveLevels().size(), 1u);

  game::LevelController& active = *scene.manager().ActiveLevelController;
  scene.world.Destroy(active.levelEndPoint.get());
  scene.Frames(1);
  engine::GameObject& stand = scene.world.CreateGameObject("StandIn");
  stand.SetTag("Player");
  stand.transform().SetPosition({0.0f, 0.0f, 89.0f});
  scene.Frames(10);
  EXPECT_EQ(scene.LiveLevels().size(), 1u);
  EXPECT_EQ(scene.world.log.ErrorCount(), 1) << "the missing end point is reported once";
}

// Stands in for the distance-mark creator of a level.
class DistancesStandIn final : public engine::Component, public game::LevelDistances {
 public:
  float LevelStartDistance() const override { return 10.0f; }
  float LevelEndDistance() const override { return 110.0f; }
};

TEST(LevelController, LevelDistancesComeFromTheCreatorAmongItsChildrenAndAreZeroWithoutOne) {
  engine::Types().RegisterComponent<DistancesStandIn>("DistancesStandIn");
  LevelScene without;
  without.Load();
  without.Frames(2);
  EXPECT_EQ(without.manager().ActiveLevelController->LevelStartDistance(), 0.0f);
  EXPECT_EQ(without.manager().ActiveLevelController->LevelEndDistance(), 0.0f);

  LevelScene with({.levelRootComponents = Json::array({{{"type", "DistancesStandIn"}}})});
  with.Load();
  with.Frames(2);
  EXPECT_EQ(with.manager().ActiveLevelController->LevelStartDistance(), 10.0f);
  EXPECT_EQ(with.manager().ActiveLevelController->LevelEndDistance(), 110.0f);
}

}  // namespace
