#include "game/core/remote_parameters.h"

#include "engine/core/app_settings.h"

namespace game {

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
}

const RemoteParameterValues& RemoteParameters::Current(engine::World& world) {
  static const RemoteParameterValues kDefaults;
  if (const RemoteParameters* scene = Instance(world)) return *scene;
  return kDefaults;
}

std::string RemoteParameters::buildVersion() const { return engine::AppSettingsOf(world()).version; }

}  // namespace game
