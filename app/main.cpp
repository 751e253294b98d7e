// dragrace: the game, its headless runner and its save and parameter tools.
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/app/command_line.h"
#include "engine/app/game_runner.h"
#include "engine/app/prefs_tool.h"
#include "engine/core/log.h"
#include "game/core/params_tool.h"
#include "game/game_types.h"
#include "game/vehicle/autopilot.h"

namespace {

// Puts the autopilot into the race when --bot asks for it; reports go to a file or standard output.
bool StartAutoPlay(engine::World& world, const engine::AppOptions& options) {
  if (!options.bot) return true;
  static std::ofstream reportFile;  // lives as long as the run
  std::ostream* report = nullptr;
  if (options.report == "-") {
    report = &std::cout;
  } else if (!options.report.empty()) {
    reportFile.open(options.report, std::ios::trunc);
    if (!reportFile) {
      std::cerr << "dragrace: --report: cannot write \"" << options.report << "\"\n";
      return false;
    }
    report = &reportFile;
  }
  auto& pilot = world.CreateGameObject("Autopilot").AddComponent<game::Autopilot>();
  pilot.successRate = *options.bot;
  pilot.maxRuns = options.runs.value_or(-1);
  pilot.buy = options.buy == "cheapest" ? game::BuyPolicy::Cheapest : game::BuyPolicy::None;
  if (report) pilot.onReport = [report](const game::RunReport& run) { *report << run.ToJson().dump() << "\n" << std::flush; };
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  engine::ParsedCommandLine parsed = engine::ParseCommandLine(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  const engine::AppOptions& options = parsed.options;
  game::RegisterGameTypes();

  switch (options.command) {
    case engine::AppOptions::Command::Prefs: {
      engine::Log log;
      return engine::RunPrefsTool(options.toolArgs, options.dataDir, std::cout, std::cerr, log);
    }
    case engine::AppOptions::Command::Params:
      return game::RunParamsTool(options.toolArgs, options.contentDir, std::cout, std::cerr);
    case engine::AppOptions::Command::Play:
      break;
  }
  // The start colour is the sky at the top of the race's first frame.
  return engine::RunGame(options,
                         {"scenes/Race.scene.json", "Drag Race", StartAutoPlay, {0.66f, 0.80f, 0.96f, 1.0f}});
}
