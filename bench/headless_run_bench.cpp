// Whole runs of the race headless, as the autopilot plays them: how many game
// seconds the engine simulates per wall-clock second (the goal is 500 or more).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/data/content.h"
#include "game/game_types.h"
#include "game/vehicle/autopilot.h"

namespace {

void BM_HeadlessRunsOfTheRace(benchmark::State& state) {
  game::RegisterGameTypes();
  double gameSeconds = 0.0, wallSeconds = 0.0;
  int runs = 0;
  for (auto _ : state) {
    engine::World world(3);
    world.log.SetEcho(false);
    engine::ContentOf(world).LoadScene("scenes/Race.scene.json");
    auto& pilot = world.CreateGameObject("Autopilot").AddComponent<game::Autopilot>();
    pilot.successRate = 1.0f;
    pilot.buy = game::BuyPolicy::Cheapest;  // buys the gear level the first-run tutorial asks for
    const auto start = std::chrono::steady_clock::now();
    while (pilot.finishedRuns() < 3) world.Frame(1.0 / 60.0);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += world.time.timeExact();
    runs += pilot.finishedRuns();
  }
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
  state.counters["runs"] = runs;
}
BENCHMARK(BM_HeadlessRunsOfTheRace)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
