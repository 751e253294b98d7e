// dragrace: the game, its headless runner and its save and parameter tools.
#include <iostream>

#include "engine/app/command_line.h"
#include "engine/app/game_runner.h"
#include "engine/app/prefs_tool.h"
#include "engine/core/log.h"
#include "game/core/params_tool.h"
#include "game/game_types.h"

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
  return engine::RunGame(options, {"scenes/Race.scene.json", "Drag Race"});
}
