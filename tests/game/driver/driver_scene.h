#pragma once
// A race scene built in code around the driver: the session, the stages, the
// global actions, the upgrades (extraction at a given mph), a long ground
// slab, the active level (a hand-placed level whose distance-mark creator
// answers a fixed start distance), and a stand-in car carrying the driver
// spawner, whose seat the test moves. The driver is the real template from the
// content folder. One physics step of 0.02 s per frame unless a test says
// otherwise; every frame time is fixed, so runs are deterministic.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/data/content.h"
#include "engine/engine_types.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/level_controller.h"
#include "game/core/level_manager.h"
#include "game/core/remote_parameters.h"
#include "game/driver/car_visual_controller.h"
#include "game/driver/driver_controller.h"
#include "game/driver/driver_types.h"
#include "game/presentation/presentation_types.h"
#include "game/progression/incremental_parameter_controller.h"
#include "tests/game/vehicle/car_scene.h"
#include "tests/support/race_flow.h"

namespace driver_test {

using engine::Json;

inline constexpr double kFrame = 0.02;  // seconds: one physics step per frame
inline constexpr const char* kDriverTemplate = "prefabs/driver.prefab.json";

// What a level's distance-mark creator tells the driver: where the level starts along the strip.
class FixedLevelDistances final : public engine::Component, public game::LevelDistances {
 public:
  float start = 0.0f;  // metres
  float LevelStartDistance() const override { return start; }
  float LevelEndDistance() const override { return start + 1000.0f; }
};

struct SceneOptions {
  float extractionMph = 60.0f;                     // the upgrade's throw speed
  float incomeValue = 1.0f;                        // the Income upgrade's multiplier
  std::optional<float> levelStartDistance = 0.0f;  // metres; empty: no level at all
  std::optional<float> gameLostDelay;              // seconds; empty: no RemoteParameters, the code default
  glm::vec3 seat{0.0f, 1.0f, 0.0f};                // the seat on the stand-in car
  bool withSpawner = true;                         // false: the car has no driver spawner
};

struct DriverScene {
  engine::World world;
  game::GameController* game = nullptr;
  game::GameManager* manager = nullptr;
  game::GlobalActionController* actions = nullptr;
  engine::GameObject* car = nullptr;
  engine::GameObject* seat = nullptr;
  game::CarVisualController* spawner = nullptr;
  int driverLost = 0;          // OnDriverLost raised so far
  int gameLost = 0;            // OnGameLost raised so far
  float extractionMph = 0.0f;  // the throw speed the car's crash passes on

  explicit DriverScene(const SceneOptions& options = {}) : extractionMph(options.extractionMph) {
    engine::RegisterEngineTypes();
    game::RegisterDriverTypes();
    game::RegisterPresentationTypes();  // the template's bounce thud
    world.log.SetEcho(false);
    world.time.fixedDeltaTime = 0.02f;
    world.BeginBatch();
    engine::GameObject& flowObject = world.CreateGameObject("Game");
    const test_support::RaceFlow flow = test_support::RaceFlow::Add(flowObject);
    game = flow.game;
    manager = flow.manager;
    actions = flow.actions;
    if (options.gameLostDelay)
      flowObject.AddComponent<game::RemoteParameters>().gameLostDelay = *options.gameLostDelay;
    vehicle_test::Configure(
        world.CreateGameObject("Upgrades").AddComponent<game::IncrementalParameterController>(),
        UpgradesJson(options.extractionMph, options.incomeValue));
    engine::GameObject& ground = world.CreateGameObject("Ground");
    ground.transform().SetPosition({0.0f, -0.5f, 150.0f});
    ground.AddComponent<engine::BoxCollider>().size = {40.0f, 1.0f, 400.0f};
    if (options.levelStartDistance) AddLevel(*options.levelStartDistance);
    car = &world.CreateGameObject("Car");
    car->SetTag("Player");
    seat = &world.CreateGameObject("Seat", car);
    seat->transform().SetPosition(options.seat);
    if (options.withSpawner) {
      spawner = &car->AddComponent<game::CarVisualController>();
      spawner->driverTemplate = engine::ContentOf(world).Prefab(kDriverTemplate);
      spawner->driverPoint = seat;
    }
    world.EndBatch();
    Frames(3);  // the driver's start-up: active at once, the start line two frames on
    actions->OnDriverLost.Add([this] { ++driverLost; });
    game->OnGameLost.Add([this] { ++gameLost; });
  }

  game::DriverController* driver() { return game::DriverController::ActiveDriver(world); }
  game::DriverController& Driver() {
    game::DriverController* d = driver();
    if (!d)
      throw std::runtime_error("the scene has no active driver");  // fails the test instead of crashing it
    return *d;
  }

  void Frame(double dt = kFrame) { world.Frame(dt); }
  void Frames(int count, double dt = kFrame) {
    for (int i = 0; i < count; ++i) Frame(dt);
  }
  // Frames until `done` holds (checked after each), at most `limit`; the number taken, or -1.
  int FramesUntil(const std::function<bool()>& done, int limit, double dt = kFrame) {
    for (int i = 1; i <= limit; ++i) {
      Frame(dt);
      if (done()) return i;
    }
    return -1;
  }

  // The game starts and the start signal comes at once (the countdown's own tests live with the stages).
  void StartRace() {
    game->StartGame();
    Frame();
    manager->StartCar();
  }
  // What the car's crash does: the driver is thrown and the crash action moves the stage to Driver.
  void Crash() {
    Driver().ThrowBody(extractionMph);
    actions->OnCarCrash.Invoke();
  }
  // Crash, fly and fall until the ragdoll is loose; the flight's frames, or -1.
  int FlyUntilReleased(double dt = kFrame) {
    Crash();
    return FramesUntil([this] { return Driver().ragdollActive(); }, 2000, dt);
  }

 private:
  static Json UpgradesJson(float extractionMph, float incomeValue) {
    Json upgrades = vehicle_test::UpgradesJson();
    upgrades["extraction"]["levelValues"] = {extractionMph};
    upgrades["income"]["levelValues"] = {incomeValue};
    return upgrades;
  }

  // A level placed by hand as the active one; its end lies far beyond any flight, so nothing chains.
  void AddLevel(float startDistance) {
    auto& levels = world.CreateGameObject("Levels").AddComponent<game::LevelManager>();
    levels.SetEnabled(false);  // registered, but it spawns (and, with no level data, removes) nothing
    engine::GameObject& root = world.CreateGameObject("Level");
    auto& level = root.AddComponent<game::LevelController>();
    level.levelEndPoint = &world.CreateGameObject("EndPoint", &root);
    level.levelEndPoint->transform().SetPosition({0.0f, 0.0f, 10000.0f});
    world.CreateGameObject("Flags", &root).AddComponent<FixedLevelDistances>().start = startDistance;
    levels.ActiveLevelController = &level;
  }
};

}  // namespace driver_test
