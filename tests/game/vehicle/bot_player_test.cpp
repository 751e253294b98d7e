// The bot at its two extremes: a perfect player and one that always gets it wrong.
#include <gtest/gtest.h>

#include <vector>

#include "car_scene.h"
#include "game/vehicle/bot_player.h"

namespace {

using game::Zone;

std::vector<Zone> PlayOneRace(float successRate) {
  vehicle_test::CarScene scene(engine::Json{{"launchAccelerationFactor", 3}, {"launchDeceleration", 10}});
  auto& bot = scene.car->gameObject().AddComponent<game::BotPlayer>();
  bot.successRate = successRate;
  bot.TimeScale = 1.0f;
  std::vector<Zone> zones;  // the launch first, then every shift
  scene.car->OnGearChanged.Add([&](int, Zone zone) { zones.push_back(zone); });
  scene.StartGame();
  for (int i = 0; i < 60 * 12; ++i) scene.Frame(1.0 / 60.0);
  return zones;
}

TEST(BotPlayer, ASuccessRateOfOneLaunchesAndShiftsInTheGreen) {
  const std::vector<Zone> zones = PlayOneRace(1.0f);
  ASSERT_GE(zones.size(), 3u) << "the launch and a shift into each unlocked gear";
  for (Zone zone : zones) EXPECT_EQ(zone, Zone::Right);
}

TEST(BotPlayer, ASuccessRateOfZeroLaunchesFromRestAndShiftsInTheRed) {
  const std::vector<Zone> zones = PlayOneRace(0.0f);
  ASSERT_GE(zones.size(), 3u);
  EXPECT_EQ(zones[0], Zone::Neutral) << "no taps during the countdown: judged at 0";
  for (std::size_t i = 1; i < zones.size(); ++i) EXPECT_EQ(zones[i], Zone::Wrong) << "shift " << i;
}

}  // namespace
