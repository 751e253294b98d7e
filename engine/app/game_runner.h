#pragma once
// RunGame: sets up one World for the options (save, content, settings), loads
// the scene and drives the player loop — in a window at the display's pace, or
// headless on a virtual clock as fast as the CPU allows. Returns the exit code:
// 0 when the run ended normally, 1 when the content is broken.
#include <functional>
#include <string>

#include "engine/core/world.h"

#include "engine/app/options.h"

namespace engine {

struct GameDefinition {
  std::string defaultScene;  // relative to the content folder
  std::string windowTitle;
  // Runs once the scene is built, before its first frame (auto-play, reports); false stops the run with code 2.
  std::function<bool(World&, const AppOptions&)> afterSceneLoaded;
};

// Headless runs without --frames stop after this many frames (ten seconds at 60 fps).
inline constexpr int kDefaultHeadlessFrames = 600;
// Headless runs without --fps advance by 1/60 s of virtual time a frame.
inline constexpr double kDefaultHeadlessFps = 60.0;

int RunGame(const AppOptions& options, const GameDefinition& game);

}  // namespace engine
