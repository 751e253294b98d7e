/*
 * Prepares the car's gears for use: gives the launch gear and each listed gear the world, logs
 * setups that cannot work, and redraws the launch gear's zones when the gear upgrade changes
 * level. Binding comes first, at wake-up, because a gear is a plain record with no world of its
 * own. The checks only log, so a badly set up gear still takes part in the race.
 */
#include "game/vehicle/gear_box.h"

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "game/progression/incremental_parameter_controller.h"

namespace game {

void GearBox::KeyPoint::Reflect(engine::Reflector& r) {
  r.Field("normalizedSpeed", normalizedSpeed);
  r.Field("acceleration", acceleration);
}

void GearBox::Reflect(engine::Reflector& r) {
  r.Field("gears", gears);
  r.Require(!gears.empty(), "gears", "a gear box needs at least one gear");
  r.Field("launchGear", launchGear);
  r.Field("AccelerationToolGear", AccelerationToolGear);
  r.Field("ZoneToolGear", ZoneToolGear);
  r.Field("keyPoints", keyPoints);
  r.Field("redZones", redZones);
  r.Field("greenZone", greenZone);
}

void GearBox::Awake() {
  launchGear.Bind(world());
  for (Gear& gear : gears) gear.Bind(world());
  auto check = [this](const Gear& gear, const std::string& what) {
    if (gear.RedZones.size() < 2)
      LogError("VEHICLE", what + " needs two red zones; its green zone will not widen");
    // Equal limits count as empty too: a gear from 40 to 40 mph is reported.
    if (gear.MaxSpeed <= gear.MinSpeed) LogError("VEHICLE", what + " has an empty speed range");
  };
  check(launchGear, "the launch gear");
  for (std::size_t i = 0; i < gears.size(); ++i) check(gears[i], "gear " + std::to_string(i));
}

void GearBox::Start() {
  if (auto* upgrades = IncrementalParameterController::Instance(world()))
    Listen(upgrades->gear.OnLevelChanged, [this](int level) { OnGearChange(level); });
}

void GearBox::OnGearChange(int) {
  launchGear.Activate();
}

std::vector<std::string> GearBox::GetGears() const {
  std::vector<std::string> names{"Launch Gear"};
  for (std::size_t i = 0; i < gears.size(); ++i) names.push_back(std::to_string(i));
  names.push_back("All Gears");
  return names;
}

}  // namespace game
