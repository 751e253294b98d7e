/*
 * Connects the race to the engine's runner in three steps. AddToCommandLine binds options to
 * members and to the runner's own options. BeforeRun then either fills the header for this
 * session's replays or, with --replay, loads the file and overwrites the options with what it
 * recorded. AfterSceneLoaded reads the outcome and adds the components that record, replay, drive
 * or report. The steps depend on that order, since _bot, _buy and _runs may come from the replay
 * instead of the command line.
 */
#include "game/drag_race_game.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/app/command_line.h"
#include "engine/app/game_runner.h"
#include "engine/core/app_settings.h"
#include "engine/core/log.h"
#include "engine/data/content_lint.h"
#include "engine/render/camera.h"
#include "game/core/params_tool.h"
#include "game/game_types.h"
#include "game/meta/leader_board_tool.h"
#include "game/meta/replay_player.h"
#include "game/meta/replay_recorder.h"
#include "game/services/events_summary.h"
#include "game/toolkit/arcade_idle/arcade_walker.h"
#ifndef __EMSCRIPTEN__
#include "game/services/balance_simulator.h"
#endif
#include "game/toolkit/toolkit_tools.h"
#include "game/toolkit/transparent_background_shooter.h"
#include "game/vehicle/autopilot.h"

namespace game {

std::string DragRaceGame::Description() const {
  return "Drag Race: tap to rev, tap to shift, throw the driver as far as you can.";
}

void DragRaceGame::RegisterTypes() {
  RegisterGameTypes();
}

void DragRaceGame::AddToCommandLine(engine::CommandLine& line) {
  CLI::App& app = line.app();
  // A callback fills the optional, so --bot 0 (a bot that aims to get no gear right) stays
  // distinct from no --bot at all, where a person plays.
  app.add_option_function<float>(
         "--bot", [this](float rate) { _bot = rate; },
         "Auto-play: the bot plays each gear right with this probability (0 .. 1); restarts by itself")
      ->check(engine::FiniteRange(0.0, 1.0));
  app.add_option_function<int>(
         "--runs",
         [this, &line](int runs) {
           _runs = runs;
           line.options().untilQuit = true;
         },
         "With --bot: stop after N lost games (on an arcade scene: N unlocks), 1 .. 2^31-1 (headless then "
         "runs "
         "until done)")
      ->check(CLI::Range(1, std::numeric_limits<int>::max()));
  app.add_option("--buy", _buy,
                 "What the autopilot buys between runs: none | cheapest | greedy-distance | balanced")
      ->check(CLI::IsMember({"none", "cheapest", "greedy-distance", "balanced"}));
  app.add_option("--report", _report,
                 "Write one JSON object per finished run to FILE (- for standard output)");
  app.add_option_function<std::string>(
         "--record",
         [this, &line](const std::string& dir) {
           _record = dir;
           line.options().untilQuit = true;  // the recorder quits once its frames are written
           line.options().drawHeadless = true;
         },
         "Record the main camera as PNGs with a transparent background into the first free folder of DIR, "
         "DIR1, "
         "DIR2..., then quit")
      ->check(CLI::NonexistentPath | CLI::ExistingDirectory)
      ->type_name("DIR");
  app.add_option("--record-fps", _recordFps,
                 "With --record: frames per second of game time, 1 .. 1000 (default 24)")
      ->check(CLI::Range(1, 1000));
  // The option's handle is kept because the value alone cannot tell a typed 24 from the default
  // 24, and StartRecording treats the two differently for a replay.
  _recordFramesOption =
      app.add_option(
             "--record-frames", _recordFrames,
             "With --record: frame count before quitting, 1 .. 100000; the file numbers step by 2, so 48 "
             "writes 24 "
             "pictures (default 24; with --replay: the whole replay)")
          ->check(CLI::Range(1, 100000));
  app.add_option("--replay", _replayFile,
                 "Play back a replay (the data folder's replays/): its seed, clock and save, then its inputs")
      ->check(CLI::ExistingFile);

  // The sub-commands capture nothing of the game: they work from the parsed options and their
  // remaining words, and return the tool's result.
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
  line.AddCommand(
      "content",
      "Check the content: lint [--fail-on-defaults] [--json] (keys that repeat a default or name no field)",
      [](const engine::AppOptions& options, const std::vector<std::string>& words) {
        return engine::RunContentTool(words, options.contentDir, std::cout, std::cerr);
      });
#ifndef __EMSCRIPTEN__
  line.AddCommand("simulate",
                  "Play careers with the autopilot and plot the economy: --runs N --players P --skill A..B "
                  "--buy none|cheapest|greedy-distance|balanced [--seed S] --out DIR",
                  [](const engine::AppOptions& options, const std::vector<std::string>& words) {
                    return RunSimulateTool(words, options.contentDir, std::cout, std::cerr);
                  });
#endif
  line.AddCommand("layout",
                  "Lay out a scene's spawner patterns and boxes, written into the scene file: SCENE",
                  [](const engine::AppOptions& options, const std::vector<std::string>& words) {
                    return RunLayoutTool(words, options.contentDir, std::cout, std::cerr);
                  });
}

DragRaceGame::~DragRaceGame() {
  std::error_code ec;
  // The path is set as soon as the folder exists, so a replay refused halfway is cleaned up too.
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (!_scratchDataDir.empty()) std::filesystem::remove_all(_scratchDataDir, ec);
}

std::optional<int> DragRaceGame::BeforeRun(engine::AppOptions& options) {
  // The same value is written into new replays and compared with old ones below, so both uses must
  // go on sharing this one fallback.
  const std::string version = options.appVersion.value_or(engine::AppSettings{}.version);
  if (_replayFile.empty()) {
    // Every run of this session is kept as a replay; its header is the session's start.
    _replayFolder = options.dataDir / "replays";
    _header.version = version;
    _contentDir = options.contentDir;  // hashed when the first replay is written, not at start-up
    _header.seed = options.seed;
    // A window on the real clock records its frames' lengths (fps 0).
    _header.fps = options.fps.value_or(options.headless ? engine::kDefaultHeadlessFps : 0.0);
    _header.timeScale = options.timeScale;
    _header.window = options.windowSize;
    _header.scene = options.scene;
    _header.bot = _bot;
    _header.buy = _buy;
    return std::nullopt;
  }
  std::string error;
  _replay = Replay::Read(_replayFile, error);
  // Each refusal prints one line and yields 2, which BeforeRun returns as its result; nullopt lets
  // the run go on.
  const auto refuse = [this](const std::string& why) {
    std::cerr << "dragrace: --replay: \"" << _replayFile << "\" " << why << "; not played\n";
    return 2;
  };
  if (!_replay) return refuse("is not a replay we can read: " + error);
  // The version is compared first, so the content is hashed only for a replay that could still be
  // played.
  if (_replay->version != version)
    return refuse("was recorded by version " + _replay->version + ", and this is version " + version);
  if (const std::string hash = ContentHash(options.contentDir); _replay->contentHash != hash)
    return refuse("was recorded with other content (hash " + _replay->contentHash + ", this content's is " +
                  hash + ")");
  // The replay's own save, so that nothing of the player's is read or written.
  std::string scratch = (std::filesystem::temp_directory_path() / "dragrace-replay-XXXXXX").string();
  // mkdtemp replaces the X's in place, hence the writable buffer. The member is assigned only
  // after success, so the destructor cannot be handed the unfilled pattern.
  if (!mkdtemp(scratch.data())) return refuse("needs a scratch folder, and none could be made");
  _scratchDataDir = scratch;
  {
    // The inner block closes the save before the run is pointed at the same folder as its data
    // folder.
    engine::Log log;
    log.SetEcho(false);
    std::unique_ptr<engine::Prefs> save = engine::Prefs::OpenFile(_scratchDataDir / "prefs.sqlite3", log);
    if (!_replay->RestoreSave(*save)) return refuse("could not have its save written");
  }
  options.dataDir = _scratchDataDir;
  // From here the recording wins over the command line: seed, clock, window, scene, bot and buying
  // policy are all replaced, because a difference in any of them could make the recorded inputs
  // meet another race. A recorded fps of 0 stands for a real clock, whose frame lengths come along
  // in frameTimes.
  options.seed = _replay->seed;
  options.fps = _replay->fps > 0.0 ? _replay->fps : engine::kDefaultHeadlessFps;
  options.frameTimes = _replay->frameTimes;  // a real clock's frames, played as they were
  options.timeScale = _replay->timeScale;
  options.windowSize = _replay->window;
  options.scene = _replay->scene;
  options.untilQuit = true;
  // A frame limit from the command line could cut the playback short, so it is dropped.
  options.frames.reset();
  _bot = _replay->bot;
  _buy = _replay->buy;
  // The recording begins at the session's start, so a replay kept for run 3 passes through runs 1
  // and 2 first and the limit is 3.
  _runs = _replay->run;
  return std::nullopt;
}

// nullptr means either that no report was asked for or that the file could not be opened; the
// caller tells them apart by whether _report is empty. The stream returned is std::cout or a
// member, so this object must outlive whoever keeps the pointer. An existing file is emptied.
std::ostream* DragRaceGame::OpenReport() {
  if (_report == "-") return &std::cout;
  if (_report.empty()) return nullptr;
  _reportFile.open(_report, std::ios::trunc);
  return _reportFile ? &_reportFile : nullptr;
}

bool DragRaceGame::AfterSceneLoaded(engine::World& world) {
  // Recording is set up first so that it also works on an arcade scene, where the walker takes
  // over and the rest of this method is skipped.
  if (!_record.empty() && !StartRecording(world)) return false;
  if (_bot && StartArcadeWalker(world, _runs)) return true;
  std::ostream* report = OpenReport();
  if (!_report.empty() && !report) {
    std::cerr << "dragrace: --report: cannot write \"" << _report << "\"\n";
    return false;
  }
  if (_replay) {
    auto& player = world.CreateGameObject("ReplayPlayer").AddComponent<ReplayPlayer>();
    player.replay = *_replay;
  } else {
    auto& recorder = world.CreateGameObject("ReplayRecorder").AddComponent<ReplayRecorder>();
    recorder.folder = _replayFolder;
    recorder.session = _header;
    recorder.contentDir = _contentDir;
  }
  if (!_bot && !report) return true;
  auto& pilot = world.CreateGameObject("Autopilot").AddComponent<Autopilot>();
  // With --report but no --bot the pilot is still added, with drive off, so that a person's runs
  // are reported too.
  pilot.drive = _bot.has_value();
  pilot.tapToStart = !_replay;  // a replay's recorded taps start its runs
  pilot.successRate = _bot.value_or(0.0f);
  pilot.maxRuns = _runs;
  pilot.buy = BuyPolicyNamed(_buy);
  // A replay reports its own run only: the one it was kept for.
  const int onlyRun = _replay ? _replay->run : 0;
  // The callback runs long after this method has returned, so it copies the name and the stream
  // pointer; only the world is held by reference.
  if (report)
    pilot.onReport = [report, &world, name = _report, onlyRun](const RunReport& run) {
      if (onlyRun && run.run != onlyRun) return;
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
  // The shooter takes a whole number of frames per second, so 59.94 becomes 60. The fallback rate
  // is the one BeforeRun chose for the same replay, which keeps the two clocks alike.
  if (_replay) {
    // On the replay's own clock, or it would go its own way; every frame of it unless told otherwise.
    shooter.frameRate =
        static_cast<int>(std::lround(_replay->fps > 0.0 ? _replay->fps : engine::kDefaultHeadlessFps));
    // Frames count from 0 and the shooter's file numbers step by 2, so a replay whose endFrame is
    // 99 needs 200 to give its 100 pictures.
    if (!_recordFramesOption->count()) shooter.framesToCapture = 2 * (_replay->endFrame + 1);
  }
  world.EndBatch();
  return true;
}

}  // namespace game
