// The thrown driver on the shipped strip at the fastest time scale: physics
// steps are then three times as long (0.06 s), and every ragdoll must still
// land on the road and come to rest, so that every run ends. The sessions are
// ones whose drivers used to sink through a thin ground slab and fall for ever
// (which sessions do depends on the levels: pick again after retuning them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(DriverLanding, AtTimeScaleThreeEveryThrownDriverComesToRestAndEverySessionPlaysAllItsRuns) {
  const test_support::ScratchDir scratch("driver-landing");
  const fs::path& dir = scratch.path;
  for (const char* seed : {"55"}) {
    SCOPED_TRACE(std::string("seed ") + seed);
    const fs::path data = dir / seed, report = dir / (std::string(seed) + ".jsonl");
    const std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(DRAGRACE_BINARY) +
        "' --headless --bot 0.8 --buy cheapest --runs 3 --time-scale 3 --seed " + seed + " --data-dir '" +
        data.string() + "' --report '" + report.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "the autopilot gave up on a run that never ended";
    std::ifstream runs(report);
    int lines = 0;
    for (std::string line; std::getline(runs, line);) ++lines;
    EXPECT_EQ(lines, 3);
  }
}

}  // namespace
