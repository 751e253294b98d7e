#pragma once
// RunGame: sets up one World for the options (save, content, settings), loads
// the scene and drives the player loop — in a window at the display's pace, or
// headless on a virtual clock as fast as the CPU allows. Returns the exit code:
// 0 when the run ended normally, 1 when the content is broken.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/world.h"

#include "engine/app/options.h"

namespace engine {

struct GameDefinition {
  std::string defaultScene;  // relative to the content folder
  std::string windowTitle;
  // Runs once the scene is built, before its first frame (auto-play, reports); false stops the run with code 2.
  std::function<bool(World&, const AppOptions&)> afterSceneLoaded;
  // What the window shows while the scene loads: the colour of the game's first screen.
  glm::vec4 startColor{0.0f, 0.0f, 0.0f, 1.0f};
};

// Headless runs without --frames stop after this many frames (ten seconds at 60 fps).
inline constexpr int kDefaultHeadlessFrames = 600;

int RunGame(const AppOptions& options, const GameDefinition& game);

}  // namespace engine
