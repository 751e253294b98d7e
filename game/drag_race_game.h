#pragma once
// DragRaceGame: the game as the engine's program runner sees it: its name and
// scene, its component types, and its own command line: the auto-play options
// (--bot, --runs, --buy, --report), the recorder (--record), replays (every run
// recorded into the data folder; --replay FILE plays one back) and the sub-commands. A new
// sub-command is one AddCommand call in AddToCommandLine.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/app/game_definition.h"
#include "game/meta/replay_file.h"

namespace CLI {
class Option;
}  // namespace CLI

namespace game {

class DragRaceGame final : public engine::GameDefinition {
 public:
  // --- Who it is
  std::string ProgramName() const override { return "dragrace"; }
  std::string Description() const override;
  std::string WindowTitle() const override { return "Drag Race"; }
  std::string DefaultScene() const override { return "scenes/Race.scene.json"; }
  glm::vec4 StartColor() const override {
    return {0.66f, 0.80f, 0.96f, 1.0f};
  }  // the sky at the top of the race

  // --- Set-up
  void AddToCommandLine(engine::CommandLine& line) override;
  void RegisterTypes() override;

  // --- A run
  std::optional<int> BeforeRun(engine::AppOptions& options) override;  // a replay's recorded start
  // Puts in the recorder for --record, the arcade walker or the autopilot for --bot, the replay recorder or
  // player.
  bool AfterSceneLoaded(engine::World& world) override;
  ~DragRaceGame() override;  // removes a replay's scratch save

 private:
  bool StartRecording(engine::World& world);  // false: no camera to record (said why)

  // --- Auto-play options
  std::optional<float> _bot;  // success rate; none: a person plays
  int _runs = -1;             // lost games before the program stops; -1: no limit
  std::string _buy = "none";  // none | cheapest
  std::string _report;        // JSON Lines of finished runs: a file, "-" for standard output
  std::ofstream _reportFile;

  // --- Recording (--record): transparent frames of the main camera
  std::string _record;  // the folder's base name; empty: no recording
  int _recordFps = 24;
  int _recordFrames = 24;
  CLI::Option* _recordFramesOption =
      nullptr;  // whether --record-frames was given (a replay records all else)

  // --- Replays
  std::string _replayFile;                // --replay: the replay to play back
  std::optional<Replay> _replay;          // read from it
  Replay _header;                         // what the recorder writes into every replay of this session
  std::filesystem::path _replayFolder;    // where this session's replays go
  std::filesystem::path _contentDir;      // what they are played against
  std::filesystem::path _scratchDataDir;  // a played-back replay's own save, removed at exit

  std::ostream* OpenReport();
};

}  // namespace game
