/*
 * Builds the program's parser, runs it and turns the result into AppOptions, an exit code or a
 * sub-command's run. Some options are written straight into the AppOptions by CLI11; the others
 * land in raw members, which Finish checks and copies over once parsing has succeeded.
 * Sub-commands run only after Finish, so they see the final options. Usage errors go to stderr in
 * one form and share one exit code.
 */
#include "engine/app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "engine/app/game_definition.h"
#include "engine/app/prefs_tool.h"
#include "engine/core/log.h"
#include "engine/data/content.h"

namespace engine {
namespace {

constexpr int kUsageError = 2;

// Physics steps stay stable up to about three times real speed; faster, the ragdoll tunnels through the
// ground.
constexpr double kMaxTimeScale = 3.0;

// The whole text must be digits. std::from_chars accepts no leading space or plus sign, and for an
// unsigned type no minus. "12x" stops at the x, so ptr falls short of end; 18446744073709551616 is
// one past the largest value and sets ec.
std::optional<std::uint64_t> ParseSeed(const std::string& text) {
  std::uint64_t seed = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, seed);
  if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return seed;
}

std::optional<glm::ivec2> ParseWindowSize(const std::string& text) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  // The fourth conversion catches trailing text: "540x960" fills three values and passes, while
  // "540x960p" also fills `extra`, gives 4 and is refused. The ranges are read only when the count
  // is 3, so w and h are both set by then.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 16 ||
      h < 16 || w > 8192 || h > 8192)
    return std::nullopt;
  return glm::ivec2{w, h};
}

// "T,B": two whole numbers of pixels, neither negative.
std::optional<glm::ivec2> ParseSafeArea(const std::string& text) {
  int top = 0, bottom = 0;
  char comma = 0, extra = 0;
  // The character check refuses what %d alone would let through, such as the space and the plus
  // sign in "+90, 60".
  if (std::sscanf(text.c_str(), "%d%c%d%c", &top, &comma, &bottom, &extra) != 3 || comma != ',' || top < 0 ||
      bottom < 0 || text.find_first_not_of("0123456789,") != std::string::npos)
    return std::nullopt;
  return glm::ivec2{top, bottom};
}

}  // namespace

// A variable that is set but empty counts as unset and falls to the next choice; the last one is a
// folder under the current directory. The path is only composed here, not created.
std::filesystem::path DefaultDataDir(const std::string& programName) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / programName;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / programName;
  return std::filesystem::current_path() / (programName + "-data");
}

CLI::Validator FiniteRange(double min, double max) {
  std::string description = "in [" + CLI::detail::to_string(min) + " .. " + CLI::detail::to_string(max) + "]";
  return CLI::Validator(
      [min, max](std::string& text) -> std::string {
        // CLI11 takes an empty string as a pass and any other as the error text. The finite test
        // must stay ahead of the range test, because NaN compares false with both bounds and would
        // slip through it.
        double value = 0.0;
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value))
          return text + " is not a finite number";
        if (value < min || value > max)
          return text + " is not " + "in [" + CLI::detail::to_string(min) + " .. " +
                 CLI::detail::to_string(max) + "]";
        return {};
      },
      description);
}

// The game's options are added last, to a parser that already holds the engine's. CLI11 throws
// when an option name is added twice, so the game cannot reuse an engine name.
CommandLine::CommandLine(GameDefinition& game) : _game(game), _app(game.Description(), game.ProgramName()) {
  AddEngineOptions();
  _game.AddToCommandLine(*this);
}

// CLI11 keeps references to the variables bound here, so they must live as long as `_app`; being
// members of the same object, they do. An option bound to a raw member has no effect until Finish
// copies it.
void CommandLine::AddEngineOptions() {
  AppOptions& o = _options;
  _app.set_version_flag("--version", std::string(DRAGRACE_VERSION));
  _app.add_flag(
      "--headless", o.headless,
      "No window; a virtual clock drives the frames (sound only when SDL_AUDIODRIVER names a driver)");
  _app.add_option("--frames", _frames, "Stop after N frames (headless default: 600)")
      ->check(CLI::Range(0, std::numeric_limits<int>::max()));
  _app.add_option("--fps", _fps,
                  "Frames per second of a virtual clock, 1 .. 1000 (headless default 60; in a window: a "
                  "fixed step per frame)")
      ->check(FiniteRange(1.0, 1000.0));
  _app.add_option("--seed", _seed, "Seed of every random source, 0 .. 2^64-1 (default 1)")
      ->type_name("UINT64");
  _app.add_option("--time-scale", o.timeScale,
                  "Initial game time scale (default 1); the physics stays stable up to 3")
      ->check(FiniteRange(0.0, kMaxTimeScale));
  _app.add_option("--data-dir", _dataDir, "Folder of the save and event logs");
  _app.add_option("--content", _contentDir, "Content folder")->check(CLI::ExistingDirectory);
  _app.add_option(
      "--scene", o.scene,
      "Scene file to load (a path, relative to the content folder, or a file name of its scenes folder)");
  _app.add_option("--app-version", _appVersion, "Override the built-in application version (not empty)");
  _app.add_flag("--debug", o.debug, "Debug behaviour: version label, debug panel, stats overlay");
  _app.add_option("--screenshot", _screenshot, "Write one frame as a PNG file (also headless)");
  _app.add_option("--screenshot-frame", o.screenshotFrame,
                  "The frame the screenshot shows (default: the last)")
      ->check(CLI::Range(0, std::numeric_limits<int>::max()));
  _app.add_option("--window", _windowSize,
                  "Window (and screenshot) size WIDTHxHEIGHT, each 16 .. 8192 (default 540x960)");
  _app.add_option("--safe-area", _safeArea,
                  "Safe-area insets TOP,BOTTOM in window pixels, as a notch and a home bar would take "
                  "(default 0,0)");

  AddCommand(
      "prefs",
      "Inspect and edit the save: list | get KEY | set KEY int|float|string VALUE | delete KEY | clear",
      [](const AppOptions& options, const std::vector<std::string>& words) {
        // By the time this runs, Finish has filled in `dataDir`, so the tool works on the same
        // folder a game run with these options would be given.
        Log log;
        return RunPrefsTool(words, options.dataDir, std::cout, std::cerr, log);
      });
}

CLI::App& CommandLine::AddCommand(const std::string& name, const std::string& description, CommandRun run) {
  CLI::App* command = _app.add_subcommand(name, description);
  // Parsing stops at the first word the command doesn't know, and the rest is kept for
  // remaining(). In `prefs set score int -5` everything from `set` on is left over, so -5 is not
  // mistaken for an option.
  command->allow_extras()->prefix_command();
  _commands.push_back({command, std::move(run)});
  return *command;
}

std::optional<int> CommandLine::Parse(int argc, const char* const* argv) {
  try {
    // Help and version requests arrive as exceptions derived from CLI::ParseError, so their
    // handlers must stand before the general one, which would otherwise report them as usage
    // errors.
    _app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return _app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return _app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return _app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << _game.ProgramName() << ": " << e.what() << " (see " << _game.ProgramName() << " --help)\n";
    return kUsageError;
  }
  // Finish comes before the commands because they need the resolved folders. A bad engine option
  // therefore stops a sub-command too, before it has done anything.
  if (std::optional<int> refused = Finish()) return refused;
  for (const Command& command : _commands)
    if (command.app->parsed()) return command.run(_options, command.app->remaining());
  return std::nullopt;
}

// Returns nothing when all is well, or the exit code after printing the reason. The count() tests
// tell an option that was given from one left out, so the defaults in AppOptions survive unless
// the user overrides them.
std::optional<int> CommandLine::Finish() {
  AppOptions& o = _options;
  const auto refuse = [this](const std::string& option, const std::string& why) {
    std::cerr << _game.ProgramName() << ": " << option << ": " << why << " (see " << _game.ProgramName()
              << " --help)\n";
    return kUsageError;
  };
  if (_app.count("--frames")) o.frames = _frames;
  if (_app.count("--fps")) o.fps = _fps;
  if (_app.count("--seed")) {
    const std::optional<std::uint64_t> seed = ParseSeed(_seed);
    if (!seed)
      return refuse("--seed", "\"" + _seed + "\" is not a whole number in 0 .. 18446744073709551615");
    o.seed = *seed;
  }
  if (_app.count("--app-version")) {
    if (_appVersion.empty()) return refuse("--app-version", "the version must not be empty");
    o.appVersion = _appVersion;
  }
  if (!_windowSize.empty()) {
    const std::optional<glm::ivec2> size = ParseWindowSize(_windowSize);
    if (!size)
      return refuse("--window", "\"" + _windowSize + "\" is not a size like 540x960 (16 .. 8192 each)");
    o.windowSize = *size;
  }
  if (_app.count("--safe-area")) {
    const std::optional<glm::ivec2> insets = ParseSafeArea(_safeArea);
    if (!insets)
      return refuse("--safe-area", "\"" + _safeArea + "\" is not two pixel counts like 90,60 (top,bottom)");
    // Needs the window size settled above. With a height of 960, insets of 500,460 add up to 960
    // and are refused, while 500,459 leaves one row and passes.
    if (insets->x + insets->y >= o.windowSize.y)
      return refuse("--safe-area", "\"" + _safeArea + "\" leaves nothing of the " +
                                       std::to_string(o.windowSize.y) + "-pixel window's height");
    o.safeArea = *insets;
  }
  o.screenshot = _screenshot;
  o.dataDir = _dataDir.empty() ? DefaultDataDir(_game.ProgramName()) : std::filesystem::path(_dataDir);
  o.contentDir = _contentDir.empty() ? DefaultContentRoot() : std::filesystem::path(_contentDir);
  return std::nullopt;
}

}  // namespace engine
