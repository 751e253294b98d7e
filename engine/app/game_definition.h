#pragma once
// GameDefinition: what a game tells the engine about itself. The engine owns
// the window, the clock, the save and the content; the game names itself,
// brings its scene and component types, and adds its own command-line options
// and sub-commands to the engine's parser:
//
//   void MyGame::AddToCommandLine(engine::CommandLine& line) {
//     line.app().add_option("--level", _level, "Start at this level")->check(CLI::Range(1, 10));
//     line.AddCommand("levels", "List the levels: list | show N",
//                     [](const engine::AppOptions& o, const std::vector<std::string>& words) { return ...;
//                     });
//   }
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include "engine/app/options.h"

#include "engine/core/world.h"

namespace engine {

class CommandLine;

class GameDefinition {
 public:
  virtual ~GameDefinition() = default;

  // --- Who it is
  virtual std::string ProgramName() const = 0;  // usage and error lines; the default data folder's name
  virtual std::string Description() const = 0;  // first line of --help
  virtual std::string WindowTitle() const = 0;
  virtual std::string DefaultScene() const = 0;  // relative to the content folder
  // What the window shows while the scene loads: the colour of the game's first screen.
  virtual glm::vec4 StartColor() const { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // --- Set-up
  virtual void AddToCommandLine(CommandLine& line) = 0;  // the game's options and sub-commands
  virtual void RegisterTypes() = 0;  // its components and assets, before any content loads

  // --- A run
  // After parsing, before the world is made: the game may adjust the options (a replay sets its recorded
  // seed, clock and save). A code stops the program there (a message said why).
  virtual std::optional<int> BeforeRun(AppOptions&) { return std::nullopt; }
  // Once the scene is built, before its first frame; false stops the run with code 2 (a message said why).
  virtual bool AfterSceneLoaded(World& world) = 0;
};

}  // namespace engine
