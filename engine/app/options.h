#pragma once
// AppOptions: what the engine's own command line asks of a run of the program
// (the game adds its own options through its GameDefinition).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct AppOptions {
  bool headless = false;      // no window, virtual clock; sound only on a named SDL_AUDIODRIVER
  std::optional<int> frames;  // stop after this many frames
  bool untilQuit = false;     // headless without --frames runs until the game quits (the game sets it)
  std::optional<double> fps;  // frames per second of a virtual clock (headless: 60); none: real time
  std::vector<double>
      frameTimes;          // the seconds of the first frames, played before either (a replay sets them)
  std::uint64_t seed = 1;  // every random source
  float timeScale = 1.0f;  // initial game time scale
  std::filesystem::path dataDir;          // saves and event logs
  std::filesystem::path contentDir;       // the content folder
  std::string scene;                      // scene file to load instead of the game's own
  std::optional<std::string> appVersion;  // overrides the built-in version
  bool debug = false;                     // debug-build behaviour
  std::filesystem::path screenshot;       // PNG of one frame; empty: none
  int screenshotFrame = -1;               // the frame it shows; -1: the run's last
  glm::ivec2 windowSize{540, 960};        // window (and headless picture) size in pixels
  glm::ivec2 safeArea{0, 0};              // insets at the top (x) and bottom (y) in window pixels
  bool drawHeadless = false;  // headless runs draw offscreen even without a screenshot (the game sets it)
};

// The default data folder of a program: $XDG_DATA_HOME/NAME, else ~/.local/share/NAME.
std::filesystem::path DefaultDataDir(const std::string& programName);

}  // namespace engine
