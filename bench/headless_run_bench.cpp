// Whole runs of the race headless, as the autopilot plays them: how many game
// seconds the engine simulates per wall-clock second (the goal is 500 or more).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/race_session.h"

namespace {

void BM_HeadlessRunsOfTheRace(benchmark::State& state) {
  double gameSeconds = 0.0, wallSeconds = 0.0;
  int runs = 0;
  for (auto _ : state) {
    // Cheapest buys the gear level the first-run tutorial asks for.
    bench::RaceSession race(game::BuyPolicy::Cheapest);
    const auto start = std::chrono::steady_clock::now();
    race.PlayUntil(3);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += race.world.time.timeExact();
    runs += race.pilot->finishedRuns();
  }
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
  state.counters["runs"] = runs;
}
BENCHMARK(BM_HeadlessRunsOfTheRace)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
