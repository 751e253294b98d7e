// The engine's overhead over bare Bullet on the same race: the autopilot plays
// whole runs headless (seed 3, buying the cheapest upgrade, as the golden
// report does) while Bullet's own tick callbacks clock every physics step of
// that world: collision detection, the solver and the integration, with no
// engine code inside. So the floor is the very world the game steps, bodies,
// joints, contacts and all, not a look-alike.
//
//   game_s_per_wall_s    game seconds per wall second, the engine and game running
//   bullet_floor         game seconds per second of Bullet stepping alone: the
//                        speed if the engine and the game cost nothing
//   over_bullet          wall time / Bullet time - 1: what the engine and the game
//                        add on top of physics (the goal is 0.4 or less)
#include <benchmark/benchmark.h>

#include <chrono>

#include <btBulletDynamicsCommon.h>

#include "bench/race_session.h"
#include "engine/physics/physics_world.h"

namespace {

using Clock = std::chrono::steady_clock;

// Bullet's pre- and post-tick callbacks bracket each internal step.
struct StepClock {
  Clock::time_point started;
  double seconds = 0.0;
};

void BeforeStep(btDynamicsWorld* world, btScalar) {
  static_cast<StepClock*>(world->getWorldUserInfo())->started = Clock::now();
}

void AfterStep(btDynamicsWorld* world, btScalar) {
  auto* clock = static_cast<StepClock*>(world->getWorldUserInfo());
  clock->seconds += std::chrono::duration<double>(Clock::now() - clock->started).count();
}

void BM_EngineOverBareBullet(benchmark::State& state) {
  double gameSeconds = 0.0, wallSeconds = 0.0, bulletSeconds = 0.0;
  for (auto _ : state) {
    bench::RaceSession race(game::BuyPolicy::Cheapest);
    StepClock clock;
    btDiscreteDynamicsWorld& bullet = engine::PhysicsOf(race.world).bullet();
    bullet.setInternalTickCallback(&BeforeStep, &clock, true);
    bullet.setInternalTickCallback(&AfterStep, &clock, false);  // keeps the user info
    const auto start = Clock::now();
    race.PlayUntil(10);
    wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    gameSeconds += race.world.time.timeExact();
    bulletSeconds += clock.seconds;
  }
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
  state.counters["bullet_floor"] = gameSeconds / bulletSeconds;
  state.counters["over_bullet"] = wallSeconds / bulletSeconds - 1.0;
}
BENCHMARK(BM_EngineOverBareBullet)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
