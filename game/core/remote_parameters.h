#pragma once
// RemoteParameters: the race's tunable numbers (countdown length, level
// offsets, delays, the unit factor), gathered on one scene object so that a
// designer tunes a run in one place and `dragrace params` can export and
// import them as JSON.
//
// The values come from the scene; nothing in the game writes them at run
// time. Readers take them through Current(world), which answers the code
// defaults below when the scene has no RemoteParameters, so a test or a tool
// scene never has to place one.
#include <string>

#include "game/core/singleton.h"

namespace game {

// The nine tunables as a plain record: the component carries them, and the
// parameter tool reads and writes them without a running scene.
struct RemoteParameterValues {
  // --- Input and overlays
  bool touchSwitchersEnabled = true;  // touch switchers react to fingers
  bool is_stats_enabled = false;      // the statistics overlay is shown

  // --- Level selection
  // "If specified, when all levels are finished, game will start again from this level index.
  //  If specified -1, levels will be selected randomly after all levels are finished."
  int repeat_level_start = -1;

  // --- Race timings
  float afterLaunchInputDelay = 3.0f;  // seconds; read by the vehicle's input routine
  int raceStartDelay = 3;              // seconds of countdown before the start signal
  float gameLostDelay = 1.0f;          // seconds between the driver coming to rest and LostGame

  // --- Units and offsets
  float meterToMileFactor = 1.0f;     // scale applied to the unit conversions
  float newLevelSpawnOffset = 10.0f;  // metres before a level's end point at which the next level spawns
  float carStartOffset = 10.0f;       // metres from a level's root to the car's start line

  void Reflect(engine::Reflector& r);  // the nine fields, under the names above
};

class RemoteParameters final : public Singleton<RemoteParameters>, public RemoteParameterValues {
 public:
  // --- Access
  // The scene's parameters, or the code defaults when the scene has none.
  static const RemoteParameterValues& Current(engine::World& world);

  // --- Derived
  std::string buildVersion() const;  // the application version text

  // --- Content
  void Reflect(engine::Reflector& r) override { RemoteParameterValues::Reflect(r); }
};

}  // namespace game
