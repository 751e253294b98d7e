// HapticController: the break between pulses and the player's haptics setting.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/fx/haptics.h"
#include "engine/storage/world_prefs.h"
#include "game/presentation/haptic_controller.h"

namespace {

using engine::HapticPreset;

TEST(HapticController, DropsARequestThatComesInsideTheBreakAfterAPlayedPulse) {
  engine::World world;
  auto& haptics = world.CreateGameObject("Haptics").AddComponent<game::HapticController>();
  haptics.minBreak = 0.1f;
  haptics.Haptic(HapticPreset::Success);  // the first request always plays
  world.Frame(0.05);
  haptics.Haptic(HapticPreset::Warning);  // dropped: 0.05 s after the pulse
  world.Frame(0.06);
  haptics.Haptic(HapticPreset::Failure);  // 0.11 s after the pulse that played
  const auto& record = engine::HapticsOf(world).record();
  ASSERT_EQ(record.size(), 2u);
  EXPECT_EQ(record[0].preset, HapticPreset::Success);
  EXPECT_EQ(record[1].preset, HapticPreset::Failure);
}

// At time scale 0 game time stands still, so only the unscaled clock can carry the 0.2 s that
// outlasts the 0.1 s break.
TEST(HapticController, TheBreakRunsOnTheRealClockSoAFrozenGameStillFeelsPulses) {
  engine::World world;
  world.time.SetTimeScale(0.0f);
  auto& haptics = world.CreateGameObject("Haptics").AddComponent<game::HapticController>();
  haptics.minBreak = 0.1f;
  haptics.Haptic(HapticPreset::Selection);
  world.Frame(0.2);
  haptics.Haptic(HapticPreset::Selection);
  EXPECT_EQ(engine::HapticsOf(world).playedCount(), 2);
}

TEST(HapticController, TheSavedSettingSwitchesEveryPulseOffAndOn) {
  engine::World world;
  EXPECT_TRUE(game::HapticController::IsEnabled(world)) << "on when never saved";
  engine::PrefsOf(world).SetInt(game::HapticController::kPrefKey, 0);
  auto& haptics = world.CreateGameObject("Haptics").AddComponent<game::HapticController>();
  haptics.Haptic(HapticPreset::HeavyImpact);
  // This call bypasses the controller and is still silent, so the setting has to act on the
  // engine's haptics as well, not just on the controller's requests.
  engine::HapticsOf(world).Play(HapticPreset::Success);  // a direct pulse, as the game's win plays
  EXPECT_EQ(engine::HapticsOf(world).playedCount(), 0);

  game::HapticController::SetEnabled(world, true);
  // The fallback of -1 tells a stored 1 from a key that was never written.
  EXPECT_EQ(engine::PrefsOf(world).GetInt(game::HapticController::kPrefKey, -1), 1);
  // The same controller plays again without a frame in between, so the switch takes effect at
  // once.
  haptics.Haptic(HapticPreset::HeavyImpact);
  EXPECT_EQ(engine::HapticsOf(world).playedCount(), 1);
}

}  // namespace
