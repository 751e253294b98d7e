#pragma once
// AppSettings: what the application layer knows about the running program
// and what the game asks of it (a World service; see PlatformOf). The window
// honours the orientation, frame-rate lock and vertical sync; the game reads
// the version and the debug flag.
#include <string>

#include "engine/core/world.h"

namespace engine {

enum class ScreenOrientation { Portrait = 0, Landscape = 1, AutoRotation = 2 };

struct AppSettings {
  // --- Given by the app
  std::string version = DRAGRACE_VERSION;  // the build's version; --app-version overrides it
  bool debugBuild = false;                 // --debug: version label, debug panel, stats overlay
  bool headless = false;
  std::string platform = "desktop";  // what the app runs on: "desktop", "web" or "android"

  // --- Asked for by the game
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  int targetFrameRate = -1;   // frames per second; -1: the platform's default
  int vSyncCount = 1;         // 0: off, 1: every vertical blank
  bool reduceMotion = false;  // the player's choice: no camera shakes, no field-of-view kicks
  float textScale = 1.0f;     // the player's text size: every canvas label's font size times this
  int captureFrameRate = 0;   // > 0: every frame advances game time by exactly 1 / this, however long it took
  bool quitRequested = false;
  int exitCode =
      0;  // what the program returns once the run ends; non-zero when the game stopped on a failure

  void Quit(int code = 0) {  // ends the run after this frame; a failure's code is kept over a later success
    quitRequested = true;
    if (exitCode == 0) exitCode = code;
  }
};

inline AppSettings& AppSettingsOf(World& world) {
  return world.Service<AppSettings>();
}

}  // namespace engine
