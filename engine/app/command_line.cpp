#include "engine/app/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/data/content.h"

namespace engine {

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "dragrace";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "dragrace";
  return std::filesystem::current_path() / "dragrace-data";
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  ParsedCommandLine parsed;
  AppOptions& o = parsed.options;
  CLI::App app{"Drag Race: tap to rev, tap to shift, throw the driver as far as you can.", "dragrace"};
  app.set_version_flag("--version", std::string(DRAGRACE_VERSION));

  int frames = 0;
  std::string appVersion;
  std::string dataDir;
  std::string contentDir;
  app.add_flag("--headless", o.headless, "No window; a virtual clock drives the frames (sound only when SDL_AUDIODRIVER names a driver)");
  auto* framesOption = app.add_option("--frames", frames, "Stop after N frames");
  double fps = 0.0;
  auto* fpsOption = app.add_option("--fps", fps, "Frames per second of a virtual clock (headless default 60; in a window: a fixed step per frame)")
                        ->check(CLI::Range(1.0, 1000.0));
  app.add_option("--seed", o.seed, "Seed of every random source");
  app.add_option("--time-scale", o.timeScale, "Initial game time scale")->check(CLI::Range(0.0f, 100.0f));
  app.add_option("--data-dir", dataDir, "Folder of the save and event logs");
  app.add_option("--content", contentDir, "Content folder")->check(CLI::ExistingDirectory);
  app.add_option("--scene", o.scene, "Scene file to load (a path, or relative to the content folder)");
  auto* versionOption = app.add_option("--app-version", appVersion, "Override the built-in application version");
  app.add_flag("--debug", o.debug, "Debug behaviour: version label, debug panel, stats overlay");
  std::string screenshot;
  std::string windowSize;
  float bot = 0.0f;
  int runs = 0;
  app.add_option("--screenshot", screenshot, "Write one frame as a PNG file (also headless)");
  app.add_option("--screenshot-frame", o.screenshotFrame, "The frame the screenshot shows (default: the last)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--window", windowSize, "Window (and screenshot) size, WIDTHxHEIGHT (default 540x960)");
  auto* botOption =
      app.add_option("--bot", bot, "Auto-play with this success rate (0 to 1); restarts by itself")->check(CLI::Range(0.0f, 1.0f));
  auto* runsOption = app.add_option("--runs", runs, "Stop after N lost games")->check(CLI::PositiveNumber);
  app.add_option("--buy", o.buy, "Upgrades the autopilot buys between runs")->check(CLI::IsMember({"none", "cheapest"}));
  app.add_option("--report", o.report, "Write one JSON object per finished run to FILE (- for standard output)");

  auto* prefs = app.add_subcommand("prefs", "Inspect and edit the save: list | get KEY | set KEY int|float|string VALUE | delete KEY | clear");
  prefs->allow_extras()->prefix_command();
  auto* params = app.add_subcommand("params", "Export or import the race's tunable parameters: export [FILE] | import FILE");
  params->allow_extras()->prefix_command();
  auto* leaderboard = app.add_subcommand("leaderboard", "Make a rivals asset: generate FILE --count N --min A --max B [--seed S]");
  leaderboard->allow_extras()->prefix_command();
  auto* events = app.add_subcommand("events", "Read the analytics log: summary [--data-dir DIR]");
  events->allow_extras()->prefix_command();

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    parsed.exitCode = app.exit(e);
    return parsed;
  } catch (const CLI::CallForVersion& e) {
    parsed.exitCode = app.exit(e);
    return parsed;
  } catch (const CLI::ParseError& e) {
    std::cerr << "dragrace: " << e.what() << " (see dragrace --help)\n";
    parsed.exitCode = 2;
    return parsed;
  }

  if (*framesOption) {
    if (frames < 0) {
      std::cerr << "dragrace: --frames: " << frames << " is negative (see dragrace --help)\n";
      parsed.exitCode = 2;
      return parsed;
    }
    o.frames = frames;
  }
  if (*versionOption) {
    if (appVersion.empty()) {
      std::cerr << "dragrace: --app-version: the version must not be empty (see dragrace --help)\n";
      parsed.exitCode = 2;
      return parsed;
    }
    o.appVersion = appVersion;
  }
  if (!windowSize.empty()) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(windowSize.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 16 ||
        h < 16 || w > 8192 || h > 8192) {
      std::cerr << "dragrace: --window: \"" << windowSize << "\" is not a size like 540x960 (see dragrace --help)\n";
      parsed.exitCode = 2;
      return parsed;
    }
    o.windowSize = {w, h};
  }
  o.screenshot = screenshot;
  if (*botOption) o.bot = bot;
  if (*runsOption) o.runs = runs;
  if (*fpsOption) o.fps = fps;
  o.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  o.contentDir = contentDir.empty() ? DefaultContentRoot() : std::filesystem::path(contentDir);
  if (prefs->parsed()) {
    o.command = AppOptions::Command::Prefs;
    o.toolArgs = prefs->remaining();
  } else if (params->parsed()) {
    o.command = AppOptions::Command::Params;
    o.toolArgs = params->remaining();
  } else if (leaderboard->parsed()) {
    o.command = AppOptions::Command::Leaderboard;
    o.toolArgs = leaderboard->remaining();
  } else if (events->parsed()) {
    o.command = AppOptions::Command::Events;
    o.toolArgs = events->remaining();
  }
  return parsed;
}

}  // namespace engine
