#pragma once
// CommandLine: the program's command line, built in two halves. The engine
// adds its own options (window, clock, save, content) and the `prefs`
// sub-command; the game's definition adds its options and sub-commands to the
// same parser (app(), AddCommand). Every number is checked for its range, and
// NaN and infinities are refused; a wrong or malformed value prints one line
// naming the option (and a pointer to --help) and gives exit code 2.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/app/options.h"

namespace engine {

class GameDefinition;

class CommandLine {
 public:
  // A sub-command's work: the engine's options (data and content folders resolved) and the words after its
  // name.
  using CommandRun = std::function<int(const AppOptions&, const std::vector<std::string>& words)>;

  explicit CommandLine(GameDefinition& game);  // adds the engine's options, then the game's

  // --- Adding (for the game's definition)
  CLI::App& app() { return _app; }
  // A sub-command taking plain words (everything after its name). To give it options of its own,
  // add them to the returned app and call prefix_command(false) on it.
  CLI::App& AddCommand(const std::string& name, const std::string& description, CommandRun run);

  // --- Parsing
  // The exit code when the program stops here (help, version, a bad value, or a sub-command that ran);
  // nothing when the game is to be played with options().
  std::optional<int> Parse(int argc, const char* const* argv);
  const AppOptions& options() const { return _options; }
  AppOptions& options() { return _options; }  // the game may adjust them after parsing (untilQuit)

 private:
  struct Command {
    CLI::App* app;
    CommandRun run;
  };
  void AddEngineOptions();
  std::optional<int> Finish();  // checks the values CLI11 cannot, fills the defaults

  GameDefinition& _game;
  CLI::App _app;
  AppOptions _options;
  std::vector<Command> _commands;
  // Raw texts checked after parsing.
  std::string _seed, _appVersion, _dataDir, _contentDir, _screenshot, _windowSize, _safeArea;
  int _frames = -1;
  double _fps = 60.0;
};

// A check for a real number between min and max (both included); NaN and infinities fail it.
CLI::Validator FiniteRange(double min, double max);

}  // namespace engine
