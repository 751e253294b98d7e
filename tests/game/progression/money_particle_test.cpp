// Flying money: how many particles an amount sends, the arrivals and the one
// completion per flight, the pooled particles, and the controller's flights
// of the level money's rises while a driver is active.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/engine_types.h"
#include "engine/ui/image.h"
#include "game/progression/money_particle.h"
#include "game/progression/money_particle_controller.h"
#include "tests/game/driver/driver_scene.h"
#include "tests/game/progression/upgrade_controls_scene.h"

namespace {

using upgrade_test::EventCounter;

// A flight on its own: the particle template kept out of sight, and counters on both events.
struct FlightScene {
  // Owns the objects that the pointers below refer to, so they are valid only while the scene
  // lives.
  engine::World world;
  game::MoneyParticle* flight = nullptr;
  EventCounter* arrived = nullptr;
  EventCounter* completed = nullptr;

  FlightScene() {
    engine::RegisterEngineTypes();  // pooled copies carry only registered components
    engine::World& w = world;
    w.log.SetEcho(false);
    w.BeginBatch();
    engine::GameObject& root = w.CreateGameObject("Flight");
    engine::GameObject& coin = w.CreateGameObject("Coin", &root);
    coin.AddComponent<engine::Image>();
    coin.SetActive(false);
    flight = &root.AddComponent<game::MoneyParticle>();
    flight->MoneyParticleTemplate = &coin;
    flight->sourcePoint = {100.0f, 100.0f};
    flight->aimPoint = {900.0f, 1800.0f};
    // With durations from 0.2 to 0.9 s, the last particle spawned may land before earlier ones, so
    // completion and the final arrival can be different moments.
    flight->moveDuration = {0.2f, 0.9f};  // particles overtake each other
    arrived = &w.CreateGameObject("Arrived").AddComponent<EventCounter>();
    completed = &w.CreateGameObject("Completed").AddComponent<EventCounter>();
    flight->onPartcileArrived.AddCall(*arrived, "Count");
    flight->onParticleCompleted.AddCall(*completed, "Count");
    w.EndBatch();
  }
  void RealSeconds(float seconds) {
    // A time scale of zero stops scaled time, so particles that still arrive prove that flights do
    // not depend on it.
    world.time.SetTimeScale(0.0f);  // flights run on real time
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) world.Frame(1.0 / 60.0);
  }
};

TEST(MoneyParticle, AnAmountSendsOneParticlePerValueRoundedHalvesToEvenAndAtMostTheCap) {
  struct Row {
    int money;
    float particleValue;
    int particles;
    float eachWorth;
  };
  // 25 / 10 = 2.5 goes down to 2 and 35 / 10 = 3.5 goes up to 4, both to the even neighbour.
  // Rounding leaves the worth at 10; only the cap changes it: 1000 would need 100 particles, so 50
  // are sent worth 1000 / 50 = 20 each. A negative amount sends none.
  for (const Row& row : {Row{25, 10.0f, 2, 10.0f}, Row{35, 10.0f, 4, 10.0f}, Row{4, 10.0f, 0, 10.0f},
                         Row{1000, 10.0f, 50, 20.0f}, Row{-30, 10.0f, 0, 10.0f}, Row{3, 1.0f, 3, 1.0f}}) {
    // A fresh scene for each row, because the active count adds up over overlapping flights.
    FlightScene scene;
    scene.flight->ParticleValue = row.particleValue;
    scene.flight->FlowMoney(row.money);
    EXPECT_EQ(scene.flight->NumberOfActiveParticles, row.particles) << row.money;
    EXPECT_FLOAT_EQ(scene.flight->ActiveParticleValue, row.eachWorth) << row.money;
  }
}

TEST(MoneyParticle, EveryParticleArrivesAndEachFlightCompletesOnceOnPooledParticles) {
  FlightScene scene;
  scene.flight->Burst(5);
  scene.flight->Burst(3);  // flights overlap freely
  scene.RealSeconds(0.25f);
  // 15 frames have passed and nothing has landed, so both flights are in progress together and
  // need 5 + 3 = 8 separate particles from the pool.
  EXPECT_EQ(scene.arrived->count, 0) << "still bursting";
  scene.RealSeconds(1.5f);
  EXPECT_EQ(scene.arrived->count, 8);
  EXPECT_EQ(scene.completed->count, 2) << "once per flight, at the arrival of its last-spawned particle";
  EXPECT_EQ(scene.flight->NumberOfActiveParticles, 0);
  EXPECT_EQ(scene.flight->pool().createdCount(), 8);
  EXPECT_EQ(scene.flight->pool().keptCount(), 8);

  // Six particles fit within the eight kept ones, so the created count must stay at 8.
  scene.flight->Burst(6);
  scene.RealSeconds(1.5f);
  EXPECT_EQ(scene.flight->pool().createdCount(), 8) << "arrived particles are reused, none is made";
  EXPECT_EQ(scene.completed->count, 3);
}

TEST(MoneyParticle, ClearEventsWaitsForTheLastParticle) {
  FlightScene scene;
  scene.flight->Burst(2);
  // Called while both particles are still flying, so the calls must stay attached until the second
  // one lands. An arrival count of 2 shows that the last arrival is reported before they are
  // removed.
  scene.flight->ClearEvents();
  EXPECT_TRUE(scene.flight->onPartcileArrived.HasCalls());
  scene.RealSeconds(1.5f);
  EXPECT_EQ(scene.arrived->count, 2);
  EXPECT_FALSE(scene.flight->onPartcileArrived.HasCalls());
  EXPECT_FALSE(scene.flight->onParticleCompleted.HasCalls());
}

// The controller in a race with a real driver.
struct ControllerScene : driver_test::DriverScene {
  game::MoneyParticle* carFlight = nullptr;
  game::MoneyParticleController* controller = nullptr;

  ControllerScene() {
    world.BeginBatch();
    engine::GameObject& root = world.CreateGameObject("Money");
    engine::GameObject& coin = world.CreateGameObject("Coin", &root);
    coin.SetActive(false);
    carFlight = &root.AddComponent<game::MoneyParticle>();
    carFlight->MoneyParticleTemplate = &coin;
    controller = &root.AddComponent<game::MoneyParticleController>();
    // The flight is assigned before the batch ends, and the frame that follows lets the controller
    // start before a test changes the level money.
    controller->_carMoneyParticle = carFlight;
    world.EndBatch();
    Frame();
  }
};

TEST(MoneyParticleController, EachRiseOfTheLevelMoneyFliesOnlyTheDifference) {
  ControllerScene scene;
  ASSERT_NE(scene.driver(), nullptr);
  // At 10 money per particle, 20 sends 2. The rise to 50 sends (50 - 20) / 10 = 3 more, and since
  // no frame runs in between, none has landed and the count reads 5.
  scene.manager->SetLevelMoney(20);
  EXPECT_EQ(scene.carFlight->NumberOfActiveParticles, 2);
  scene.manager->SetLevelMoney(50);
  EXPECT_EQ(scene.carFlight->NumberOfActiveParticles, 5) << "a second flight of 3 beside the first";
  scene.manager->SetLevelMoney(40);
  EXPECT_EQ(scene.carFlight->NumberOfActiveParticles, 5) << "a fall flies nothing";
  // The remembered amount follows a fall too, so the next rise is measured from 40, not from the
  // earlier 50.
  EXPECT_EQ(scene.controller->previousGameMoney, 40);

  scene.game->StartGame();  // every game start counts from 0 again
  EXPECT_EQ(scene.controller->previousGameMoney, 0);
}

TEST(MoneyParticleController, WithoutADriverNothingFliesAndNothingIsRemembered) {
  ControllerScene scene;
  scene.world.Destroy(scene.Driver().gameObject());
  // A frame must pass after the destroy before the driver reads as gone, which the next line
  // confirms.
  scene.Frame();
  ASSERT_EQ(scene.driver(), nullptr);
  scene.manager->SetLevelMoney(30);
  EXPECT_EQ(scene.carFlight->NumberOfActiveParticles, 0);
  // Still 0 rather than 30: money that rises with no driver is not recorded as already flown.
  EXPECT_EQ(scene.controller->previousGameMoney, 0);
}

}  // namespace
