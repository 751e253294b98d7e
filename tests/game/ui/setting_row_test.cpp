// A settings row's steps and switches on the player's values: levels move on a
// grid and stop at their ends, the latency in 5 ms steps up to its maximum,
// switches flip only their own setting; labels and fractions as shown.
#include <gtest/gtest.h>

#include "game/ui/setting_row.h"

namespace {

using game::PlayerSettingValues;
using game::SettingKind;
using game::SettingRow;

TEST(SettingRow, LevelsStepOnAGridAndStopAtTheirEnds) {
  PlayerSettingValues v;
  v.musicVolume = 0.6f;
  // The round trip works only if the climb is not cut off at 1: a step lost at the end would leave
  // the three steps down below 0.6.
  for (int i = 0; i < 3; ++i) v = SettingRow::Stepped(v, SettingKind::MusicVolume, 1);
  for (int i = 0; i < 3; ++i) v = SettingRow::Stepped(v, SettingKind::MusicVolume, -1);
  EXPECT_FLOAT_EQ(v.musicVolume, 0.6f) << "up and down end where they began";
  // Twenty steps overshoot either end, and the exact comparison demands the limit itself, not a
  // value close to it.
  EXPECT_EQ(SettingRow::Stepped(v, SettingKind::MusicVolume, 20).musicVolume, 1.0f);
  EXPECT_EQ(SettingRow::Stepped(v, SettingKind::SoundVolume, -20).soundVolume, 0.0f);
  // Three steps of 5 ms from the default of 0 give 15. The result is not assigned back, so each
  // check here starts again from the same v, and one step down stays at 0.
  EXPECT_EQ(SettingRow::Stepped(v, SettingKind::TapLatency, 3).tapLatencyMs, 15);
  EXPECT_EQ(SettingRow::Stepped(v, SettingKind::TapLatency, 1000).tapLatencyMs,
            PlayerSettingValues::kMaxTapLatencyMs);
  EXPECT_EQ(SettingRow::Stepped(v, SettingKind::TapLatency, -1).tapLatencyMs, 0);
  const PlayerSettingValues strength = SettingRow::Stepped(v, SettingKind::HapticStrength, -3);
  EXPECT_FLOAT_EQ(strength.hapticStrength, 0.7f);
  EXPECT_EQ(strength.musicVolume, v.musicVolume) << "only its own setting moves";
}

TEST(SettingRow, SwitchesFlipTheirOwnSettingOnly) {
  const PlayerSettingValues v;
  for (SettingKind kind : {SettingKind::LeftHanded, SettingKind::ReducedMotion, SettingKind::ColorBlindZones,
                           SettingKind::LargerText}) {
    const PlayerSettingValues once = SettingRow::Flipped(v, kind);
    EXPECT_EQ(SettingRow::Fraction(once, kind), 1.0f);
    EXPECT_EQ(SettingRow::ValueLabel(once, kind), "ON");
    // The values are compared as a whole, so a second flip has to restore the switch and leave
    // everything else as it was.
    EXPECT_EQ(SettingRow::Flipped(once, kind), v);
    // Each bool counts as 0 or 1, so a sum of 1 means exactly one of the four is on. This relies
    // on all four being off by default; a new switch has to be added both here and to the list
    // above.
    int on = once.leftHanded + once.reducedMotion + once.colorBlindZones + once.largerText;
    EXPECT_EQ(on, 1);
  }
}

TEST(SettingRow, LabelsAndBarsShowTheValues) {
  PlayerSettingValues v;
  v.soundVolume = 0.7f;
  v.tapLatencyMs = 125;
  EXPECT_EQ(SettingRow::ValueLabel(v, SettingKind::SoundVolume), "70%");
  EXPECT_EQ(SettingRow::ValueLabel(v, SettingKind::TapLatency), "125 ms");
  EXPECT_EQ(SettingRow::ValueLabel(v, SettingKind::LargerText), "OFF");
  // Half a bar at 125 ms means a full bar at 250 ms, so this check depends on the maximum latency.
  EXPECT_FLOAT_EQ(SettingRow::Fraction(v, SettingKind::TapLatency), 0.5f);
}

}  // namespace
