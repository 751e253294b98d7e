// The bot at its two extremes: a perfect player and one that always gets it wrong.
#include <gtest/gtest.h>

#include <vector>

#include "car_scene.h"
#include "game/vehicle/bot_player.h"

namespace {

using game::Zone;

struct Race {
  std::vector<Zone> zones;   // the launch first, then every shift
  std::vector<float> burns;  // the top gear's needle (0…1) at each nitrous burn
  float windowStart = 0.0f;  // where the car's nitrous window opens on that needle
};

Race PlayOneRace(float successRate) {
  vehicle_test::CarScene scene(engine::Json{{"launchAccelerationFactor", 3}, {"launchDeceleration", 10}});
  auto& bot = scene.car->gameObject().AddComponent<game::BotPlayer>();
  bot.successRate = successRate;
  bot.TimeScale = 1.0f;
  Race race;
  game::VehicleController& car = *scene.car;
  race.windowStart = car.nosStartSpeed;
  car.OnGearChanged.Add([&](int, Zone zone) { race.zones.push_back(zone); });
  scene.actions->OnNosStart.Add(
      [&] { race.burns.push_back(car.GetActiveGear().CalculateNormalizedSpeed(car.GetSpeedMPH())); });
  scene.StartGame();
  for (int i = 0; i < 60 * 12; ++i) scene.Frame(1.0 / 60.0);
  return race;
}

TEST(BotPlayer, ASuccessRateOfOneLaunchesAndShiftsInTheGreen) {
  const std::vector<Zone> zones = PlayOneRace(1.0f).zones;
  ASSERT_GE(zones.size(), 3u) << "the launch and a shift into each unlocked gear";
  for (Zone zone : zones) EXPECT_EQ(zone, Zone::Right);
}

TEST(BotPlayer, ASuccessRateOfZeroLaunchesFromRestAndShiftsInTheRed) {
  const std::vector<Zone> zones = PlayOneRace(0.0f).zones;
  ASSERT_GE(zones.size(), 3u);
  EXPECT_EQ(zones[0], Zone::Neutral) << "no taps during the countdown: judged at 0";
  for (std::size_t i = 1; i < zones.size(); ++i) EXPECT_EQ(zones[i], Zone::Wrong) << "shift " << i;
}

TEST(BotPlayer, InTheTopGearAPerfectBotFiresTheNitrousInsideItsWindowAndAHopelessOneNever) {
  const Race perfect = PlayOneRace(1.0f);
  ASSERT_FALSE(perfect.burns.empty()) << "the needle crosses the window once the top gear is in";
  for (float needle : perfect.burns) EXPECT_GT(needle, perfect.windowStart);
  EXPECT_TRUE(PlayOneRace(0.0f).burns.empty()) << "a miss taps after the window, which fires nothing";
}

}  // namespace
