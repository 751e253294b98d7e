// Gears: zone judgement at and around the limits, and the green zone widening
// level by level after a gear unlocks.
#include <gtest/gtest.h>

#include "car_scene.h"

namespace {

using game::Gear;
using game::Zone;

// Judges gears by their arithmetic, first on a hand-made gear and then on the car scene's own
// gears. The builder gives a gear of 0..100 mph, so a normalized limit reads as mph divided by
// 100. GetZone judges by the cached zones, which a test either fills by hand or has computed by
// CacheVariables once the gear is bound to a world with an upgrade level.
Gear TableGear() {
  Gear gear;
  gear.MinSpeed = 0.0f;
  gear.MaxSpeed = 100.0f;
  gear.GreenZone = {0.6f, 0.8f};
  gear.RedZones = {{0.4f, 0.6f}, {0.8f, 0.95f}};
  return gear;
}

TEST(Gear, ZonesAreJudgedStrictlyInsideTheirLimitsAndClampedOutsideTheRange) {
  Gear gear = TableGear();
  gear.greenZoneCached = {0.6f, 0.8f};
  gear.redZonesCached = {{0.4f, 0.6f}, {0.8f, 0.95f}};
  struct Case {
    float mph;
    Zone zone;
  };
  // 70 mph is 0.7, inside the green; 60 and 80 lie exactly on a limit shared by green and red and
  // belong to neither. 97 is past the upper red's 0.95.
  for (const Case c : {Case{70, Zone::Right}, Case{60, Zone::Neutral}, Case{80, Zone::Neutral},
                       Case{50, Zone::Wrong}, Case{90, Zone::Wrong}, Case{30, Zone::Neutral},
                       Case{97, Zone::Neutral}, Case{-20, Zone::Neutral}, Case{250, Zone::Neutral}})
    EXPECT_EQ(gear.GetZone(c.mph), c.zone) << c.mph << " mph";
  EXPECT_EQ(gear.CalculateNormalizedSpeed(-20.0f), 0.0f);
  EXPECT_EQ(gear.CalculateNormalizedSpeed(250.0f), 1.0f);
}

TEST(Gear, GreenZoneWidensOverZoneUnlockNLevelsFromTheLevelItUnlockedAt) {
  // Gear 3 opens at level 3; with zoneUnlockN = 4 its green zone grows over levels 3..7.
  vehicle_test::CarScene scene(engine::Json::object(), {{"gear",
                                                         {{"gearUnlockLevels", {3}},
                                                          {"prices", std::vector<int>(9, 0)},
                                                          {"levelValues", std::vector<float>(9, 100.0f)}}}});
  auto* upgrades = game::IncrementalParameterController::Instance(scene.world);
  Gear gear = TableGear();
  gear.Bind(scene.world);
  gear.gearIndex = 3;
  // Progress is (level - 3) / 4, so level 5 gives 2 / 4 = 0.5.
  const float expected[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  for (int level = 3; level <= 7; ++level) {
    upgrades->gear.SetLevel(level);
    EXPECT_FLOAT_EQ(gear.CalculateProgress(), expected[level - 3]) << "level " << level;
  }
  // Taken at level 7, where the grown green has swallowed both reds, 0.4 to 0.95.
  gear.CacheVariables();
  EXPECT_FLOAT_EQ(gear.greenZoneCached.MinLimit, 0.4f);
  EXPECT_FLOAT_EQ(gear.greenZoneCached.MaxLimit, 0.95f);
  EXPECT_FLOAT_EQ(gear.redZonesCached[0].MaxLimit - gear.redZonesCached[0].MinLimit, 0.0f)
      << "the red zones are gone";
  EXPECT_EQ(gear.GetZone(41.0f), Zone::Right);
  EXPECT_EQ(gear.GetZone(94.0f), Zone::Right);
}

TEST(Gear, OnlyTheHighestUnlockedGearUsesTheBoughtTopSpeed) {
  vehicle_test::CarScene scene;  // gears 0..2 open, the bought top speed is 100
  std::vector<Gear>& gears = scene.car->gears();
  EXPECT_FLOAT_EQ(gears[2].GetMaxSpeed(), 100.0f);
  // Gear 1 is open but not the highest, so it keeps its own 80.
  EXPECT_FLOAT_EQ(gears[1].GetMaxSpeed(), 80.0f);
  EXPECT_EQ(scene.car->GetComponent<game::GearBox>()->GetGears(),
            (std::vector<std::string>{"Launch Gear", "0", "1", "2", "All Gears"}));
}

}  // namespace
