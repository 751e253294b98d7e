#pragma once
// RunProgram: the whole program for one game: parses the command line (the
// engine's options and the game's), runs a sub-command or plays the game.
// RunGame: sets up one World for the options (save, content, settings), loads
// the scene and drives the player loop — in a window at the display's pace, or
// headless on a virtual clock as fast as the CPU allows. Returns the exit code:
// 0 when the run ended normally, 1 when the content is broken or the game
// stopped on a failure (AppSettings::exitCode), 2 when it refused to start.
#include "engine/app/game_definition.h"
#include "engine/app/options.h"

namespace engine {

// Headless runs without --frames stop after this many frames (ten seconds at 60 fps).
inline constexpr int kDefaultHeadlessFrames = 600;
// Headless runs without --fps advance by 1/60 s of virtual time a frame.
inline constexpr double kDefaultHeadlessFps = 60.0;

int RunProgram(int argc, const char* const* argv, GameDefinition& game);
int RunGame(const AppOptions& options, GameDefinition& game);

}  // namespace engine
