#pragma once
// RunReport: what one finished run did, for the autopilot's report (one JSON
// object per line). Nothing in it depends on wall-clock time, so the same
// seed and options give byte-identical reports.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/core/zone.h"

namespace game {

struct RunReport {
  struct Shift {
    float t = 0.0f;  // game seconds since the start signal
    int gear = 0;    // the new gear
    Zone zone = Zone::Neutral;
  };
  struct Upgrade {
    std::string param;
    int level = 0;  // the new level
  };

  int run = 0;  // from 1
  unsigned long long seed = 0;
  int level_start = 0;
  int level_end = 0;
  Zone launch_zone = Zone::Neutral;
  std::vector<Shift> shifts;  // every gear change after the launch, downshifts included
  int nos = 0;                // nitrous burns
  int walls_broken = 0;
  float crash_speed_mph = 0.0f;
  float distance_ft = 0.0f;  // the shown distance when the game was lost
  float best_ft = 0.0f;      // the stored best, shown the same way
  int level_money = 0;
  int money = 0;                             // banked money after the restart
  std::vector<Upgrade> upgrades;             // bought before the next run
  std::map<std::string, float> stage_times;  // game seconds since the run's game start, by stage name
  float game_seconds = 0.0f;
  int frames = 0;

  nlohmann::ordered_json ToJson() const;
};

}  // namespace game
