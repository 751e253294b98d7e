/*
 * Lists the nine tunables for the reflector, states the ranges they must meet, and picks the
 * values a reader gets. The component's own Reflect forwards here, so a scene and the plain record
 * share the same names and checks. Readers call Current for either the scene's values or the
 * defaults.
 */
#include "game/core/remote_parameters.h"

#include "engine/core/app_settings.h"
#include "engine/data/reflector.h"

#include <cmath>

namespace game {
namespace {

// Inclusive; the messages below spell out 60 themselves, so change them together.
constexpr int kMaxDelay = 60;  // seconds: any longer and a tester would think the race hung

}  // namespace

void RemoteParameterValues::Reflect(engine::Reflector& r) {
  r.Field("touchSwitchersEnabled", touchSwitchersEnabled);
  r.Field("repeat_level_start", repeat_level_start);
  r.Field("is_stats_enabled", is_stats_enabled);
  r.Field("afterLaunchInputDelay", afterLaunchInputDelay);
  r.Field("raceStartDelay", raceStartDelay);
  r.Field("meterToMileFactor", meterToMileFactor);
  r.Field("newLevelSpawnOffset", newLevelSpawnOffset);
  r.Field("carStartOffset", carStartOffset);
  r.Field("gameLostDelay", gameLostDelay);
  // Values the race cannot run with (a zero unit factor divides by zero, a negative delay stalls the start).
  r.Require(afterLaunchInputDelay >= 0.0f && afterLaunchInputDelay <= kMaxDelay, "afterLaunchInputDelay",
            "must be 0 .. 60 seconds");
  r.Require(raceStartDelay >= 0 && raceStartDelay <= kMaxDelay, "raceStartDelay", "must be 0 .. 60 seconds");
  r.Require(gameLostDelay >= 0.0f && gameLostDelay <= kMaxDelay, "gameLostDelay", "must be 0 .. 60 seconds");
  // NaN already fails the comparison; isfinite is there for infinity, which would pass it.
  r.Require(meterToMileFactor > 0.0f && std::isfinite(meterToMileFactor), "meterToMileFactor",
            "must be above 0");
  r.Require(std::isfinite(newLevelSpawnOffset), "newLevelSpawnOffset", "must be a finite number of metres");
  r.Require(std::isfinite(carStartOffset), "carStartOffset", "must be a finite number of metres");
}

// With no component in the scene, each call makes Instance search the world again.
const RemoteParameterValues& RemoteParameters::Current(engine::World& world) {
  static const RemoteParameterValues kDefaults;
  if (const RemoteParameters* scene = Instance(world)) return *scene;
  return kDefaults;
}

std::string RemoteParameters::buildVersion() const {
  return engine::AppSettingsOf(world()).version;
}

}  // namespace game
