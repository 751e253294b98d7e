/*
 * Turns the record of one run into a JSON object with a fixed key order and rounded figures, so
 * that equal runs give equal text.
 */
#include "game/vehicle/run_report.h"

#include <nlohmann/json.hpp>

#include "engine/data/reflector.h"

#include <cmath>

namespace game {
namespace {

// Reports round to what a reader can use, so a last-bit difference never shows as a change.
double Round(double value, double perUnit) {
  // The second argument is the number of steps per unit: 1.23456 with 1000 becomes 1235 / 1000 =
  // 1.235, and with 100 it becomes 1.23.
  return std::round(value * perUnit) / perUnit;
}

const char* ZoneText(Zone zone) {
  for (const auto& [value, name] : engine::EnumNames<Zone>::names)
    if (value == zone) return name;
  // A value without a listed name is reported as Neutral.
  return "Neutral";
}

}  // namespace

nlohmann::ordered_json RunReport::ToJson() const {
  nlohmann::ordered_json shiftList = nlohmann::ordered_json::array();
  for (const Shift& s : shifts)
    shiftList.push_back({{"t", Round(s.t, 1000)}, {"gear", s.gear}, {"zone", ZoneText(s.zone)}});
  nlohmann::ordered_json upgradeList = nlohmann::ordered_json::array();
  for (const Upgrade& u : upgrades) upgradeList.push_back({{"param", u.param}, {"level", u.level}});
  nlohmann::ordered_json stages = nlohmann::ordered_json::object();
  // The map would sort the stages by name and put Car before Launch; this list writes them in race
  // order. A stage the run never reached is left out rather than written as zero.
  for (const char* stage : {"Launch", "Car", "Driver", "Finished"})
    if (auto it = stage_times.find(stage); it != stage_times.end()) stages[stage] = Round(it->second, 1000);
  return {{"run", run},
          {"seed", seed},
          {"level_start", level_start},
          {"level_end", level_end},
          {"launch_zone", ZoneText(launch_zone)},
          {"shifts", shiftList},
          {"nos", nos},
          {"walls_broken", walls_broken},
          {"crash_speed_mph", Round(crash_speed_mph, 100)},
          {"distance_ft", Round(distance_ft, 100)},
          {"best_ft", Round(best_ft, 100)},
          {"level_money", level_money},
          {"money", money},
          {"upgrades", upgradeList},
          {"stage_times", stages},
          {"game_seconds", Round(game_seconds, 1000)},
          {"frames", frames}};
}

}  // namespace game
