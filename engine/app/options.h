#pragma once
// AppOptions: everything the command line can ask of a run of the program.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct AppOptions {
  enum class Command { Play, Prefs, Params, Leaderboard, Events };
  Command command = Command::Play;
  std::vector<std::string> toolArgs;  // the words after the command's name

  bool headless = false;               // no window, virtual clock; sound only on a named SDL_AUDIODRIVER
  std::optional<int> frames;           // stop after this many frames
  std::optional<double> fps;           // frames per second of a virtual clock (headless: 60); none: real time
  std::uint64_t seed = 1;              // every random source
  float timeScale = 1.0f;              // initial game time scale
  std::filesystem::path dataDir;       // saves and event logs
  std::filesystem::path contentDir;    // the content folder
  std::string scene;                   // scene file to load instead of the game's own
  std::optional<std::string> appVersion;  // overrides the built-in version
  bool debug = false;                  // debug-build behaviour
  std::filesystem::path screenshot;    // PNG of one frame; empty: none
  int screenshotFrame = -1;            // the frame it shows; -1: the run's last
  glm::ivec2 windowSize{540, 960};     // window (and headless picture) size in pixels

  // --- Auto-play
  std::optional<float> bot;            // success rate of the auto-play bot; none: a person plays
  std::optional<int> runs;             // stop after this many lost games
  std::string buy = "none";            // what the autopilot buys between runs: none | cheapest
  std::string report;                  // JSON Lines of finished runs: a file, "-" for standard output
};

// The default data folder: $XDG_DATA_HOME/dragrace, else ~/.local/share/dragrace.
std::filesystem::path DefaultDataDir();

}  // namespace engine
