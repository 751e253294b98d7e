#include "game/drag_race_game.h"

#include <iostream>
#include <limits>

#include "engine/core/app_settings.h"
#include "engine/app/command_line.h"
#include "engine/data/content_lint.h"
#include "engine/render/camera.h"
#include "game/core/params_tool.h"
#include "game/game_types.h"
#include "game/meta/leader_board_tool.h"
#include "game/services/events_summary.h"
#include "game/toolkit/arcade_idle/arcade_walker.h"
#include "game/toolkit/toolkit_tools.h"
#include "game/toolkit/transparent_background_shooter.h"
#include "game/vehicle/autopilot.h"

namespace game {

std::string DragRaceGame::Description() const {
  return "Drag Race: tap to rev, tap to shift, throw the driver as far as you can.";
}

void DragRaceGame::RegisterTypes() { RegisterGameTypes(); }

void DragRaceGame::AddToCommandLine(engine::CommandLine& line) {
  CLI::App& app = line.app();
  app.add_option_function<float>(
         "--bot", [this](float rate) { _bot = rate; },
         "Auto-play: the bot plays each gear right with this probability (0 .. 1); restarts by itself")
      ->check(engine::FiniteRange(0.0, 1.0));
  app.add_option_function<int>(
         "--runs", [this, &line](int runs) { _runs = runs; line.options().untilQuit = true; },
         "With --bot: stop after N lost games (on an arcade scene: N unlocks), 1 .. 2^31-1 (headless then runs "
         "until done)")
      ->check(CLI::Range(1, std::numeric_limits<int>::max()));
  app.add_option("--buy", _buy, "What the autopilot buys between runs")->check(CLI::IsMember({"none", "cheapest"}));
  app.add_option("--report", _report, "Write one JSON object per finished run to FILE (- for standard output)");
  app.add_option_function<std::string>(
         "--record",
         [this, &line](const std::string& dir) {
           _record = dir;
           line.options().untilQuit = true;  // the recorder quits once its frames are written
           line.options().drawHeadless = true;
         },
         "Record the main camera as PNGs with a transparent background into the first free folder of DIR, DIR1, "
         "DIR2..., then quit")
      ->check(CLI::NonexistentPath | CLI::ExistingDirectory)
      ->type_name("DIR");
  app.add_option("--record-fps", _recordFps, "With --record: frames per second of game time, 1 .. 1000 (default 24)")
      ->check(CLI::Range(1, 1000));
  app.add_option("--record-frames", _recordFrames,
                 "With --record: frame count before quitting, 1 .. 100000; the file numbers step by 2, so 48 writes 24 "
                 "pictures (default 24)")
      ->check(CLI::Range(1, 100000));

  line.AddCommand("params", "Export or import the race's tunable parameters: export [FILE|-] | import FILE",
                  [](const engine::AppOptions& options, const std::vector<std::string>& words) {
                    return RunParamsTool(words, options.contentDir, std::cout, std::cerr);
                  });
  line.AddCommand("leaderboard", "Make a rivals asset: generate FILE --count N --min A --max B [--seed S]",
                  [](const engine::AppOptions&, const std::vector<std::string>& words) {
                    return RunLeaderBoardTool(words, std::cout, std::cerr);
                  });
  line.AddCommand("events", "Read the analytics log: summary [--data-dir DIR]",
                  [](const engine::AppOptions& options, const std::vector<std::string>& words) {
                    return RunEventsTool(words, options.dataDir, std::cout, std::cerr);
                  });
  line.AddCommand("actions", "List every global action a trigger can name, with its description: list",
                  [](const engine::AppOptions&, const std::vector<std::string>& words) {
                    return RunActionsTool(words, std::cout, std::cerr);
                  });
  line.AddCommand("content", "Check the content: lint [--fail-on-defaults] [--json] (keys that repeat a default or name no field)",
                  [](const engine::AppOptions& options, const std::vector<std::string>& words) {
                    return engine::RunContentTool(words, options.contentDir, std::cout, std::cerr);
                  });
  line.AddCommand("layout", "Lay out a scene's spawner patterns and boxes, written into the scene file: SCENE",
                  [](const engine::AppOptions& options, const std::vector<std::string>& words) {
                    return RunLayoutTool(words, options.contentDir, std::cout, std::cerr);
                  });
}

bool DragRaceGame::AfterSceneLoaded(engine::World& world) {
  if (!_record.empty() && !StartRecording(world)) return false;
  if (!_bot) return true;
  if (StartArcadeWalker(world, _runs)) return true;
  std::ostream* report = nullptr;
  if (_report == "-") {
    report = &std::cout;
  } else if (!_report.empty()) {
    _reportFile.open(_report, std::ios::trunc);
    if (!_reportFile) {
      std::cerr << "dragrace: --report: cannot write \"" << _report << "\"\n";
      return false;
    }
    report = &_reportFile;
  }
  auto& pilot = world.CreateGameObject("Autopilot").AddComponent<Autopilot>();
  pilot.successRate = *_bot;
  pilot.maxRuns = _runs;
  pilot.buy = _buy == "cheapest" ? BuyPolicy::Cheapest : BuyPolicy::None;
  if (report)
    pilot.onReport = [report, &world, name = _report](const RunReport& run) {
      *report << run.ToJson().dump() << "\n" << std::flush;
      // A full disk or a closed pipe must not pass for a finished session.
      if (!*report) {
        world.log.Error("REPORT", "cannot write the report to " + (name == "-" ? "standard output" : name));
        engine::AppSettingsOf(world).Quit(1);
      }
    };
  return true;
}

bool DragRaceGame::StartRecording(engine::World& world) {
  engine::Camera* camera = engine::Camera::Main(world);
  if (!camera) {
    std::cerr << "dragrace: --record: the scene has no camera to record\n";
    return false;
  }
  // Added in a batch, so that it wakes with its settings in place.
  world.BeginBatch();
  auto& shooter = camera->gameObject().AddComponent<TransparentBackgroundShooter>();
  shooter.folderBaseName = _record;
  shooter.frameRate = _recordFps;
  shooter.framesToCapture = _recordFrames;
  world.EndBatch();
  return true;
}

}  // namespace game
