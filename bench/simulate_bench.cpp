// The balance simulator's throughput.
//
// BM_SimulatedCareersPerCoreSecond: careers of 50 runs played per second of
// one core, with one worker process so that the figure does not depend on how
// many cores are free. `dragrace simulate` with W workers plays about W times
// as many per second of wall time on an otherwise idle machine.
//
// BM_ThousandCareersOnEveryCore: the designer's batch, 1,000 careers of 50
// runs on every core (`dragrace simulate --runs 50 --players 1000 --skill
// 0.3..0.9 --buy balanced`); its wall time is the figure to keep under a
// minute. The machine should be otherwise idle: compare cpu_s when it is not.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/data/content.h"
#include "game/game_types.h"
#include "game/services/balance_simulator.h"

namespace {

double ChildCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Plays `players` careers of 50 runs on `workers` processes (0: one per core) each iteration; the
// counters are the workers' CPU seconds, the wall seconds and careers per second of one core.
void Simulate(benchmark::State& state, int players, int workers) {
  game::RegisterGameTypes();
  std::string folder = (std::filesystem::temp_directory_path() / "simulate-bench-XXXXXX").string();
  game::SimulationSettings s;
  s.runs = 50;
  s.players = players;
  s.workers = workers;
  s.skillMin = 0.3f;
  s.skillMax = 0.9f;
  s.buy = game::BuyPolicy::Balanced;
  s.out = mkdtemp(folder.data());
  s.contentDir = engine::DefaultContentRoot();
  double cpu = 0.0, wall = 0.0;
  int careers = 0;
  for (auto _ : state) {
    std::ostringstream said, errors;
    const double before = ChildCpuSeconds();
    const auto started = std::chrono::steady_clock::now();
    if (!game::RunSimulation(s, said, errors)) {
      state.SkipWithError(errors.str().c_str());
      break;
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    cpu += ChildCpuSeconds() - before;
    careers += s.players;
  }
  std::filesystem::remove_all(s.out);
  state.counters["careers_per_core_s"] = cpu > 0.0 ? careers / cpu : 0.0;
  state.counters["cpu_s"] = cpu;
  state.counters["wall_s"] = wall;
}

void BM_SimulatedCareersPerCoreSecond(benchmark::State& state) {
  Simulate(state, 4, 1);
}
BENCHMARK(BM_SimulatedCareersPerCoreSecond)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ThousandCareersOnEveryCore(benchmark::State& state) {
  Simulate(state, 1000, 0);
}
BENCHMARK(BM_ThousandCareersOnEveryCore)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
