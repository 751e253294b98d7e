#pragma once
// A race scene built in code around the car: the session, the stages, the
// global actions, the upgrades (three gears open, the gear parameter's
// acceleration multiplier 1.5) and a car with a launch gear and three gears.
// The patches merge into the car's and the upgrades' JSON configuration; a
// scene that needs more (ranks, a collider, a level) adds it in the same batch.
#include <gtest/gtest.h>

#include <functional>

#include "engine/data/codecs.h"
#include "engine/physics/rigidbody.h"
#include "game/progression/incremental_parameter_controller.h"
#include "game/vehicle/vehicle_controller.h"
#include "tests/support/race_flow.h"

namespace vehicle_test {

using engine::Json;

inline Json GearJson(float minSpeed, float maxSpeed, float acceleration) {
  return {{"MinSpeed", minSpeed},
          {"MaxSpeed", maxSpeed},
          {"Acceleration", {{"keys", {{{"time", 0}, {"value", acceleration}}}}}},
          {"GreenZone", {{"MinLimit", 0.6}, {"MaxLimit", 0.8}}},
          {"RedZones", {{{"MinLimit", 0.4}, {"MaxLimit", 0.6}}, {{"MinLimit", 0.8}, {"MaxLimit", 0.95}}}},
          {"GreenEffect", 10},
          {"RedEffect", -5},
          {"NeturalEfffect", 0}};
}

inline Json UpgradesJson() {
  return Json::parse(R"({
    "gear": {"guid": "gear", "name": "Gear", "prices": [0], "levelValues": [100],
             "numberOfPreUnlockedGears": 3, "accelerationMultipliers": [1.5]},
    "extraction": {"guid": "extraction", "name": "Extraction", "prices": [0], "levelValues": [30]},
    "income": {"guid": "income", "name": "Income", "prices": [0], "levelValues": [1]}
  })");
}

template <class T>
void Configure(T& component, const Json& fields) {
  std::vector<engine::ContentIssue> issues;
  engine::ReadContext ctx;
  ctx.issues = &issues;
  engine::ReadFields(component, fields, ctx);
  for (const auto& issue : issues) ADD_FAILURE() << issue.ToString();
}

struct CarScene {
  engine::World world;
  game::GameController* game = nullptr;
  game::GameManager* manager = nullptr;
  game::GlobalActionController* actions = nullptr;
  game::VehicleController* car = nullptr;

  // Runs in the scene's batch once the car is built, before any Awake; `body` is the car's object.
  using Extras = std::function<void(CarScene& scene, engine::GameObject& body)>;

  explicit CarScene(const Json& carPatch = Json::object(), const Json& upgradesPatch = Json::object(),
                    const Extras& extras = {}) {
    world.log.SetEcho(false);
    world.time.fixedDeltaTime = 0.02f;
    world.BeginBatch();
    const test_support::RaceFlow flow = test_support::RaceFlow::Add(world);
    game = flow.game;
    manager = flow.manager;
    actions = flow.actions;
    Json upgrades = UpgradesJson();
    upgrades.merge_patch(upgradesPatch);
    Configure(world.CreateGameObject("Upgrades").AddComponent<game::IncrementalParameterController>(),
              upgrades);
    engine::GameObject& body = world.CreateGameObject("Car");
    body.AddComponent<engine::Rigidbody>().SetKinematic(true);
    Configure(body.AddComponent<game::GearBox>(),
              {{"launchGear", GearJson(0, 100, 40)},
               {"gears", {GearJson(0, 60, 20), GearJson(30, 80, 15), GearJson(50, 90, 10)}}});
    car = &body.AddComponent<game::VehicleController>();
    Json fields = {{"backlashThreshold", 1.1}};  // no backlash unless a test asks for it
    fields.merge_patch(carPatch);
    Configure(*car, fields);
    if (extras) extras(*this, body);
    world.EndBatch();
    for (int i = 0; i < 4; ++i) Frame();  // the car's start-up routine runs its two frames and set-up
  }
  void Frame(double dt = 1.0 / 60.0) { world.Frame(dt); }
  void StartGame() { game->StartGame(); }
  void RunUntilCar() {
    StartGame();
    for (int i = 0; i < 400 && manager->ActiveStage() != game::RaceStage::Car; ++i) Frame(1.0 / 60.0);
    ASSERT_EQ(manager->ActiveStage(), game::RaceStage::Car);
  }
  float mph(float v) const { return v / 0.44704f; }
  float mps(float v) const { return v * 0.44704f; }
};

}  // namespace vehicle_test
