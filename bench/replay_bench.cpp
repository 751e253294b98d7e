// The end card's REPLAY after a session of N auto-played runs: how long the
// card waits from the tap to the film's first picture, and what the replay's
// world costs each frame while it follows the session. Arguments: runs played,
// and whether the replay's world followed the session (1) or starts on the
// tap (0). Counters: wait_frames (frames from the tap to the picture; at 60 fps
// each is 1/60 s), wait_cpu_ms (the time those frames spent), the same for a
// second viewing tapped as soon as the first has ended (again_frames,
// again_cpu_ms; again_refused counts the sessions where the replay could not
// start again), and session_ms_per_frame (the whole session's time per frame,
// following or not).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/race_session.h"
#include "game/meta/replay_recorder.h"
#include "game/meta/replay_theater.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_ReplayWaitAfterRuns(benchmark::State& state) {
  const int runs = static_cast<int>(state.range(0));
  const bool follow = state.range(1) != 0;
  std::string name = (fs::temp_directory_path() / "replay-bench-XXXXXX").string();
  const fs::path dir = mkdtemp(name.data());
  double waitFrames = 0.0, waitMs = 0.0, againFrames = 0.0, againMs = 0.0, againRefused = 0.0,
         sessionMs = 0.0, sessionFrames = 0.0;
  for (auto _ : state) {
    bench::RaceSession race(game::BuyPolicy::Cheapest);
    auto& recorder = race.world.CreateGameObject("ReplayRecorder").AddComponent<game::ReplayRecorder>();
    recorder.folder = dir / "replays";
    recorder.session.seed = 3;
    recorder.session.bot = 1.0f;
    recorder.session.buy = "cheapest";
    game::ReplayTheater* theater = game::ReplayTheater::Instance(race.world);
    theater->followsSession = follow;
    const auto sessionStart = Clock::now();
    race.PlayUntil(runs - 1);
    race.pilot->restartDelay = 1e6f;  // the last run's card stays up
    while (!theater->CanPlay() || !theater->replayButton->activeInHierarchy()) race.world.Frame(1.0 / 60.0);
    sessionMs += MsSince(sessionStart);
    sessionFrames += race.world.frameCount();
    // From the tap to the film's first picture.
    const auto wait = [&](double& frames, double& ms) {
      const auto tap = Clock::now();
      theater->Play();
      for (; theater->IsPlaying() && !theater->IsShowing(); ++frames) race.world.Frame(1.0 / 60.0);
      ms += MsSince(tap);
    };
    wait(waitFrames, waitMs);
    while (theater->IsPlaying()) race.world.Frame(1.0 / 60.0);
    againRefused += theater->CanPlay() ? 0.0 : 1.0;
    wait(againFrames, againMs);
    theater->Skip();
  }
  fs::remove_all(dir);
  const auto n = static_cast<double>(state.iterations());
  state.counters["wait_frames"] = waitFrames / n;
  state.counters["wait_cpu_ms"] = waitMs / n;
  state.counters["again_frames"] = againFrames / n;
  state.counters["again_cpu_ms"] = againMs / n;
  state.counters["again_refused"] = againRefused;
  state.counters["session_ms_per_frame"] = sessionMs / sessionFrames;
}
BENCHMARK(BM_ReplayWaitAfterRuns)
    ->ArgsProduct({{1, 5, 20}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
