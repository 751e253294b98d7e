// Haptics: what the recorder keeps and the master switch. No device is ever
// opened here: a test world has no window.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/fx/haptics.h"

namespace {

using engine::HapticPreset;

// Plays presets through a world's haptics and reads back the two things kept about them: a record
// of pulses, each with its preset, game time and real time, and a running count. The record has a
// fixed limit while the count goes on past it. The enabled switch is looked at when Play is
// called, so a pulse played while it is off is lost to both.
TEST(Haptics, RecordsEveryPresetWithItsGameAndRealTime) {
  engine::World world;
  world.time.SetTimeScale(0.5f);
  const auto advanceOneRealSecond = [&world] {
    // Five frames of 0.2 s make one real second, but at half time scale only 0.5 s of game time,
    // which keeps the two clocks apart in the record.
    for (int i = 0; i < 5; ++i) world.Frame(0.2);
  };
  advanceOneRealSecond();
  engine::Haptics& haptics = engine::HapticsOf(world);
  haptics.Play(HapticPreset::HeavyImpact);
  advanceOneRealSecond();
  haptics.Play(HapticPreset::Selection);

  ASSERT_EQ(haptics.record().size(), 2u);
  EXPECT_EQ(haptics.record()[0].preset, HapticPreset::HeavyImpact);
  EXPECT_FLOAT_EQ(haptics.record()[0].gameTime, 0.5f);
  EXPECT_FLOAT_EQ(haptics.record()[0].realTime, 1.0f);
  EXPECT_EQ(haptics.record()[1].preset, HapticPreset::Selection);
  EXPECT_FLOAT_EQ(haptics.record()[1].gameTime, 1.0f);
  EXPECT_FLOAT_EQ(haptics.record()[1].realTime, 2.0f);
  EXPECT_EQ(haptics.playedCount(), 2);
}

TEST(Haptics, SwitchedOffItNeitherPlaysNorRecords) {
  engine::World world;
  engine::Haptics& haptics = engine::HapticsOf(world);
  haptics.enabled = false;
  haptics.Play(HapticPreset::Failure);
  EXPECT_TRUE(haptics.record().empty());
  haptics.enabled = true;
  haptics.Play(HapticPreset::Success);
  // Only Success is counted. The Failure played while switched off is not made up for later.
  EXPECT_EQ(haptics.playedCount(), 1);
}

TEST(Haptics, KeepsOnlyTheLatestPulsesButCountsThemAll) {
  engine::World world;
  engine::Haptics& haptics = engine::HapticsOf(world);
  // Ten pulses over the limit, with a different preset for the last one, so that back() shows
  // whether the newest pulse was kept and the older ones dropped.
  const int total = static_cast<int>(engine::Haptics::kRecordLength) + 10;
  for (int i = 0; i < total; ++i)
    haptics.Play(i + 1 == total ? HapticPreset::Warning : HapticPreset::LightImpact);
  EXPECT_EQ(haptics.record().size(), engine::Haptics::kRecordLength);
  EXPECT_EQ(haptics.record().back().preset, HapticPreset::Warning);
  EXPECT_EQ(haptics.playedCount(), total);
}

}  // namespace
