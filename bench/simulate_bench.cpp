// The balance simulator's throughput: careers of 50 runs played per second of
// one core, with one worker process so that the figure does not depend on how
// many cores are free. `dragrace simulate` with W workers plays about W times
// as many per second of wall time on an otherwise idle machine.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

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

void BM_SimulatedCareersPerCoreSecond(benchmark::State& state) {
  game::RegisterGameTypes();
  std::string folder = (std::filesystem::temp_directory_path() / "simulate-bench-XXXXXX").string();
  game::SimulationSettings s;
  s.runs = 50;
  s.players = 4;
  s.workers = 1;
  s.out = mkdtemp(folder.data());
  s.contentDir = engine::DefaultContentRoot();
  double cpu = 0.0;
  int careers = 0;
  for (auto _ : state) {
    std::ostringstream said, errors;
    const double before = ChildCpuSeconds();
    if (!game::RunSimulation(s, said, errors)) {
      state.SkipWithError(errors.str().c_str());
      break;
    }
    cpu += ChildCpuSeconds() - before;
    careers += s.players;
  }
  std::filesystem::remove_all(s.out);
  state.counters["careers_per_core_s"] = cpu > 0.0 ? careers / cpu : 0.0;
}
BENCHMARK(BM_SimulatedCareersPerCoreSecond)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
