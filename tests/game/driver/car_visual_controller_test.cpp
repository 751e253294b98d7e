// The car's driver spawner: one driver per run, seated, kept while levels
// chain ahead, destroyed by the restart, made again by the next level load;
// switched off and on; broken templates.
#include <gtest/gtest.h>

#include <memory>

#include "driver_scene.h"

namespace {

using driver_test::DriverScene;
using driver_test::SceneOptions;

// Live drivers in the scene (one being destroyed does not count).
int Drivers(engine::World& world) {
  return static_cast<int>(world.FindAll<game::DriverController>(true).size());
}

TEST(CarVisualController, MakesOneSeatedDriverPerRunAndAFreshOneAfterEachRestart) {
  // At scene start the enabled spawner has made a driver, seated it and made it the active driver.
  DriverScene scene;
  ASSERT_EQ(Drivers(scene.world), 1);
  game::DriverController* first = scene.spawner->spawnedDriver();
  EXPECT_EQ(scene.driver(), first);
  EXPECT_EQ(first->carPivot.get(), scene.seat);

  // The first level's load, and a level chained ahead while the driver flies, make no second one.
  scene.game->OnNewLevelLoaded.Invoke();
  scene.StartRace();
  scene.Crash();
  scene.Frames(30);
  scene.game->OnNewLevelLoaded.Invoke();
  EXPECT_EQ(Drivers(scene.world), 1);
  EXPECT_EQ(scene.spawner->spawnedDriver(), first);

  // The lost game's restart destroys the driver; the next level load makes a new one.
  ASSERT_GT(scene.FramesUntil([&] { return scene.gameLost > 0; }, 2000), 0);
  scene.game->ReloadLevel();
  scene.Frame();
  EXPECT_EQ(Drivers(scene.world), 0);
  EXPECT_FALSE(scene.spawner->isDriverSpawned());
  EXPECT_EQ(scene.driver(), nullptr);
  scene.game->OnNewLevelLoaded.Invoke();
  ASSERT_EQ(Drivers(scene.world), 1);
  game::DriverController* second = scene.spawner->spawnedDriver();
  EXPECT_NE(second, nullptr);
  scene.Frame();
  EXPECT_EQ(scene.driver(), second);
  EXPECT_FALSE(second->isThrown());
}

TEST(CarVisualController, ACarSwitchedOffLosesItsDriverAndSwitchedOnAgainSeatsANewOne) {
  DriverScene scene;
  scene.spawner->SetEnabled(false);
  scene.Frame();
  EXPECT_EQ(Drivers(scene.world), 0);
  scene.game->OnNewLevelLoaded.Invoke();
  EXPECT_EQ(Drivers(scene.world), 0) << "switched off, it no longer hears level loads";

  scene.spawner->SetEnabled(true);
  ASSERT_EQ(Drivers(scene.world), 1);
  EXPECT_EQ(scene.spawner->spawnedDriver()->carPivot.get(), scene.seat);
  scene.game->OnGameRestarted.Invoke();
  scene.Frame();
  EXPECT_EQ(Drivers(scene.world), 0) << "switched on again, it hears the restart";
}

TEST(CarVisualController, ABrokenTemplateMakesNoDriverAndSaysWhy) {
  struct Case {
    const char* what;
    engine::PrefabRef prefab;
    const char* logged;
  };
  const engine::Json noDriver =
      engine::Json::parse(R"({"name": "Mannequin", "children": [{"name": "Pelvis"}]})");
  for (const Case& c : {Case{"no template", {}, "no driverTemplate"},
                        Case{"no DriverController",
                             {"mannequin.prefab.json", std::make_shared<engine::Json>(noDriver)},
                             "has no DriverController"}}) {
    DriverScene scene(SceneOptions{.withSpawner = false});
    scene.world.BeginBatch();
    auto& spawner = scene.car->AddComponent<game::CarVisualController>();
    spawner.driverTemplate = c.prefab;
    spawner.driverPoint = scene.seat;
    scene.world.EndBatch();
    scene.Frame();
    EXPECT_FALSE(spawner.isDriverSpawned()) << c.what;
    EXPECT_EQ(Drivers(scene.world), 0) << c.what;
    EXPECT_EQ(scene.world.Find("Mannequin"), nullptr) << c.what << ": nothing is left behind";
    EXPECT_TRUE(scene.world.log.Contains(c.logged)) << c.what;
  }
}

}  // namespace
