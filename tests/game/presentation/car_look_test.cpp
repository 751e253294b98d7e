// The car's look: its particle bursts for upgrades, shifts and the crash, and
// the wheels turning with the distance travelled.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/presentation/car_particle_controller.h"
#include "game/presentation/neon_controller.h"
#include "game/presentation/wheel_rotator.h"
#include "tests/game/vehicle/car_scene.h"

namespace {

using game::Zone;
using vehicle_test::CarScene;

// A one-shot burst that stays quiet until played, as the car's effects are.
engine::ParticleSystem& Burst(engine::World& world, const char* name) {
  // The batch stays open until the settings below are made, playOnAwake above all, so the system
  // is complete when the batch closes.
  world.BeginBatch();
  auto& system = world.CreateGameObject(name).AddComponent<engine::ParticleSystem>();
  system.main.playOnAwake = false;
  system.main.looping = false;
  system.main.duration = 0.5f;
  system.main.startLifetime = 0.5f;
  // With no steady rate, the one default burst is all the system emits.
  system.emission.rateOverTime = 0.0f;
  system.emission.bursts = {engine::ParticleBurst{}};
  world.EndBatch();
  return system;
}

// The base CarScene is built before these members, so its world already exists when their
// initialisers create objects in it.
struct CarLook : CarScene {
  engine::ParticleSystem& increment = Burst(world, "Upgrade");
  engine::ParticleSystem& crash = Burst(world, "Crash");
  engine::ParticleSystem& success = Burst(world, "RightShift");
  engine::ParticleSystem& fail = Burst(world, "WrongShift");
  game::CarParticleController& particles =
      world.CreateGameObject("Particles").AddComponent<game::CarParticleController>();

  // The bursts are wired before the frame that runs Start; an event raised before that frame would
  // find the controller not yet listening.
  CarLook() {
    particles.incrementParticle = &increment;
    particles.carCrashParticle = &crash;
    particles.gearSuccessParticle = &success;
    particles.gearFailParticle = &fail;
    Frame(1.0 / 60.0);  // its Start subscribes
  }
  // The names come in the fixed order of the list below, so comparing with an exact vector also
  // proves that the bursts left out are quiet.
  std::vector<std::string> Playing() const {
    std::vector<std::string> out;
    for (const engine::ParticleSystem* s : {&increment, &crash, &success, &fail})
      if (s->isPlaying()) out.push_back(s->name());
    return out;
  }
  // After this, Playing() names only bursts started later.
  void StopAll() {
    for (engine::ParticleSystem* s : {&increment, &crash, &success, &fail}) s->Stop(true, true);
  }
};

TEST(CarParticleController, AnUpgradeInTheFirstSecondShowsNothingOneLaterBursts) {
  using Parameter = game::IncrementalParameterController::Parameter;
  // These are accessors, not references, because the loop builds a new world with its own upgrades
  // for each parameter. The written return type matters: without it the lambdas would return
  // copies, and SetLevel would not reach the scene.
  const std::function<Parameter&(game::IncrementalParameterController&)> parameters[] = {
      [](auto& u) -> Parameter& { return u.extraction; }, [](auto& u) -> Parameter& { return u.gear; },
      [](auto& u) -> Parameter& { return u.income; }};
  for (const auto& parameter : parameters) {
    // A fresh scene per parameter puts the clock back under one second and leaves no burst over
    // from the parameter before.
    CarLook scene;
    auto& upgrades = *game::IncrementalParameterController::Instance(scene.world);
    // Guards the precondition: if the setup ever ran past the first second, the silence checked
    // below would no longer be about that rule.
    ASSERT_LT(scene.world.time.time(), 1.0f);
    parameter(upgrades).SetLevel(1);
    EXPECT_TRUE(scene.Playing().empty());
    while (scene.world.time.time() < 1.0f) scene.Frame(1.0 / 60.0);
    parameter(upgrades).SetLevel(2);
    EXPECT_EQ(scene.Playing(), (std::vector<std::string>{"Upgrade"}));
  }
}

TEST(CarParticleController, ShiftsBurstByTheirJudgementAndTheCrashShowsItsOwn) {
  struct Case {
    float n;  // of gear 0's range 0..60 mph when shifting
    std::vector<std::string> playing;
  };
  // In mph these are 42, 30 and 18: a right shift, a wrong shift, and one too early to be judged
  // either way, which bursts nothing.
  const Case cases[] = {{0.7f, {"RightShift"}}, {0.5f, {"WrongShift"}}, {0.3f, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    CarLook scene;
    scene.RunUntilCar();
    scene.StopAll();  // whatever the launch showed
    scene.car->_speed = scene.mps(60.0f * c.n);
    // No frame runs between the shift and the check, so the burst has to start within this call.
    scene.car->IncreaseGear();
    EXPECT_EQ(scene.Playing(), c.playing);
  }
  CarLook scene;
  // The event is raised by hand, so the burst is shown to depend on it alone and not on a real
  // collision.
  scene.actions->OnCarCrash.Invoke();
  EXPECT_EQ(scene.Playing(), (std::vector<std::string>{"Crash"}));
}

TEST(NeonController, GlowsInTheColourOfTheShiftThePlayerWouldMakeNow) {
  struct Case {
    float n;  // of gear 0's range 0..60 mph
    Zone zone;
  };
  // The fractions match those of the shift test above, so the strip has to announce the same
  // judgement the shift would get: right at 42 mph, wrong at 30, neutral at 18.
  for (const Case c : {Case{0.7f, Zone::Right}, Case{0.5f, Zone::Wrong}, Case{0.3f, Zone::Neutral}}) {
    SCOPED_TRACE(c.n);
    CarScene scene;
    auto& strip = scene.world.CreateGameObject("Neon").AddComponent<engine::SpriteRenderer>();
    auto& neon = strip.gameObject().AddComponent<game::NeonController>();
    scene.RunUntilCar();
    scene.car->_speed = scene.mps(60.0f * c.n);
    scene.car->gears()[0].Acceleration = engine::Curve::Constant(0.0f);  // the needle stays put
    scene.Frame(1.0 / 60.0);
    EXPECT_EQ(neon.currentZone, c.zone);
    // The expected colour is asked of the controller, so retuning the palette does not break the
    // test. Exact equality after one frame leaves no room for a slow blend.
    EXPECT_EQ(strip.color, neon.ZoneColor(c.zone));
  }
}

// The turn of a rotation about x, in (-180, 180] degrees.
float TurnAboutX(const glm::quat& q) {
  // A turn by a about x has q.x = sin(a/2) and q.w = cos(a/2), so atan2 gives half the angle.
  // Doubling can reach 360 either way, hence the wrapping: a 270 degree turn gives 135, then 270,
  // then -90.
  float degrees = glm::degrees(2.0f * std::atan2(q.x, q.w));
  while (degrees > 180.0f) degrees -= 360.0f;
  while (degrees <= -180.0f) degrees += 360.0f;
  return degrees;
}

TEST(WheelRotator, TurnsOneRevolutionPerRadiusTravelledAlwaysForwards) {
  struct Case {
    float radius;
    glm::vec3 move;  // in one frame
    float turn;      // degrees about the wheel's x axis, as the orientation shows it
  };
  // The expected turn is 360 * distance / radius, per radius and not per circumference, then
  // wrapped: 1.1 / 0.5 is 2.2 turns, or 792, which shows as 72. The sideways move covers 0.05, a
  // tenth of the radius, so 36. Two whole turns look the same as none, so the 1.1 row is the one
  // that proves long moves count.
  const Case cases[] = {
      {0.5f, {0.0f, 0.0f, 1.0f}, 0.0f},   // 720: two whole turns
      {0.5f, {0.0f, 0.0f, 1.1f}, 72.0f},  // 792: the whole distance counts, however far
      {0.5f, {0.0f, 0.0f, 0.125f}, 90.0f},
      {1.0f, {0.0f, 0.0f, -0.25f}, 90.0f},  // backwards turns it forwards too
      {0.5f, {0.03f, 0.0f, 0.04f}, 36.0f},  // the distance, whichever way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move.z);
    engine::World world;
    auto& wheel = world.CreateGameObject("Wheel").AddComponent<game::WheelRotator>();
    wheel.radius = c.radius;
    // This frame runs with the wheel at its starting place, so the move below is all the travel
    // the second frame can see.
    world.Frame(1.0 / 60.0);
    wheel.transform().SetPosition(c.move);
    world.Frame(1.0 / 60.0);
    const glm::quat q = wheel.transform().localRotation();
    // No y or z part means the turn is purely about x, which TurnAboutX relies on.
    EXPECT_NEAR(q.y, 0.0f, 1e-5f);
    EXPECT_NEAR(q.z, 0.0f, 1e-5f);
    EXPECT_NEAR(TurnAboutX(q), c.turn, 0.01f);
  }
}

}  // namespace
