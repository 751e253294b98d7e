// The gear upgrade: gears unlocked by thresholds counted from the stored
// level, the button's progress fill, unlock levels and acceleration.
#include <gtest/gtest.h>

#include "upgrade_scene.h"

namespace {

using upgrade_test::Json;
using upgrade_test::UpgradeScene;

// Two gears open from the start, gear 2 opens at level 2, gear 3 at level 5; levels 0 to 6.
Json GearFields(const char* unlockLevels = "[2, 5]") {
  // The unlock levels are pasted in as raw JSON, so the argument must be the text of an array,
  // such as "[]".
  return Json::parse(
      std::string(R"({"gear": {"prices": [1, 1, 1, 1, 1, 1, 1], "levelValues": [1, 2, 3, 4, 5, 6, 7],
                                     "numberOfPreUnlockedGears": 2, "gearUnlockLevels": )") +
      unlockLevels + "}}");
}

TEST(GearParameter, GearsOpenAndTheFillRunsBetweenThresholds) {
  UpgradeScene scene(GearFields());
  const auto& gear = scene.upgrades->gear;
  struct Row {
    int level, lastUnlocked;
    float progress;
  };
  // The last open gear is 1, the second of the two open from the start, plus the number of
  // thresholds reached: level 5 reaches both, giving 3. The fill is the share of the way from the
  // last threshold, or 0, to the next: level 3 gives (3 - 2) / (5 - 2), a third. Past the last
  // threshold there is no next one, and the fill is 0.
  const Row table[] = {{0, 1, 0.0f},        {1, 1, 0.5f}, {2, 2, 0.0f}, {3, 2, 1.0f / 3.0f},
                       {4, 2, 2.0f / 3.0f}, {5, 3, 0.0f}, {6, 3, 0.0f}};
  for (const Row& row : table) {
    // The level goes straight into the stored prefs, so the parameter must read it afresh on each
    // query and not keep a copy.
    scene.prefs().SetInt(gear.LevelKey(), row.level);
    EXPECT_EQ(gear.GetLastUnlockedGearIndex(), row.lastUnlocked) << "level " << row.level;
    EXPECT_FLOAT_EQ(gear.GetProgress(), row.progress) << "level " << row.level;
    // Gear 4 is one past the last gear a threshold opens, so it has to stay locked at every level
    // in the table.
    for (int g = 0; g <= 4; ++g)
      EXPECT_EQ(gear.IsGearUnlocked(g), g <= row.lastUnlocked) << row.level << "/" << g;
  }
}

TEST(GearParameter, UnlockLevelsNameTheThresholdAndZeroForOpenGears) {
  UpgradeScene scene(GearFields());
  const auto& gear = scene.upgrades->gear;
  EXPECT_TRUE(gear.IsGearPreUnlocked(1));
  EXPECT_FALSE(gear.IsGearPreUnlocked(2));
  EXPECT_EQ(gear.GetGearUnlockLevel(0), 0);
  EXPECT_EQ(gear.GetGearUnlockLevel(1), 0);
  EXPECT_EQ(gear.GetGearUnlockLevel(2), 2);
  EXPECT_EQ(gear.GetGearUnlockLevel(3), 5);
  // Zero therefore does not by itself mean that a gear is open; IsGearUnlocked answers that.
  EXPECT_EQ(gear.GetGearUnlockLevel(9), 0) << "a gear no threshold names";
}

TEST(GearParameter, ThresholdsAreCountedInAnyOrder) {
  UpgradeScene scene(GearFields("[5, 2]"));
  const auto& gear = scene.upgrades->gear;
  // Level 3 reaches only the threshold 2, which stands second here. A count that stopped at the
  // first unreached entry, 5, would find none and leave gear 2 locked.
  scene.prefs().SetInt(gear.LevelKey(), 3);
  EXPECT_EQ(gear.GetLastUnlockedGearIndex(), 2);
  EXPECT_TRUE(gear.IsGearUnlocked(2));
  EXPECT_FALSE(gear.IsGearUnlocked(3));
}

TEST(GearParameter, WithNoGearToUnlockTheFillStaysEmpty) {
  UpgradeScene scene(GearFields("[]"));
  const auto& gear = scene.upgrades->gear;
  // With an empty list there is no span to divide by, so the fill must be a plain 0 both at the
  // start and at a later level.
  for (int level : {0, 3}) {
    scene.prefs().SetInt(gear.LevelKey(), level);
    EXPECT_EQ(gear.GetProgress(), 0.0f) << level;
    EXPECT_EQ(gear.GetLastUnlockedGearIndex(), 1) << level;
  }
}

TEST(GearParameter, TheAccelerationMultiplierFollowsTheLevel) {
  UpgradeScene scene(Json::parse(R"({"gear": {"accelerationMultipliers": [1.0, 1.1, 1.25]}})"));
  const auto& gear = scene.upgrades->gear;  // three levels
  struct Row {
    int level;
    float multiplier;
  };
  // Level 8 lies beyond the three entries and takes the last one, 1.25.
  for (const Row& row : {Row{0, 1.0f}, Row{2, 1.25f}, Row{8, 1.25f}}) {
    scene.prefs().SetInt(gear.LevelKey(), row.level);
    EXPECT_FLOAT_EQ(gear.accelerationMultiplier(), row.multiplier) << row.level;
  }
  UpgradeScene bare;
  EXPECT_EQ(bare.upgrades->gear.accelerationMultiplier(), 1.0f) << "no list leaves the acceleration as tuned";
}

}  // namespace
