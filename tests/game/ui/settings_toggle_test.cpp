// SettingsToggle: a tap flips the saved setting, applies it at once and shows it.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/fx/haptics.h"
#include "engine/storage/world_prefs.h"
#include "engine/ui/button.h"
#include "game/presentation/haptic_controller.h"
#include "game/presentation/sound_controller.h"
#include "game/ui/settings_toggle.h"

namespace {

// Builds a toggle with its button, background, label and off mark in a small object tree. The
// member initializers run in declaration order and use one another: world must come first, and
// root before everything added to it. Reordering the members would use objects that are not yet
// constructed.
struct Toggle {
  engine::World world;
  engine::GameObject& root = world.CreateGameObject("Toggle");
  engine::Button& button = root.AddComponent<engine::Button>();
  engine::Image& background = root.AddComponent<engine::Image>();
  engine::GameObject& offMark = world.CreateGameObject("Off", &root);
  engine::Text& label = world.CreateGameObject("Label", &root).AddComponent<engine::Text>();
  game::SettingsToggle& toggle = root.AddComponent<game::SettingsToggle>();

  explicit Toggle(game::PlayerSetting setting) {
    world.log.SetEcho(false);
    toggle.setting = setting;
    toggle.background = &background;
    toggle.offMark = &offMark;
    toggle.label = &label;
    // The setting and the references are filled in before this frame, which is when the toggle
    // first shows the saved value.
    world.Frame(1.0 / 60.0);
  }
  bool ShowsOn() const {
    // This check runs on each call, in either state: the mark must be active exactly when the
    // label shows the off text. The result also needs the on colour, so the right text on the
    // wrong colour does not count as on.
    EXPECT_EQ(offMark.activeSelf(), label.text() == toggle.offText) << "the slash and the label agree";
    return label.text() == toggle.onText && background.color == toggle.onColor;
  }
};

TEST(SettingsToggle, ATapSwitchesHapticsOffInTheSaveAndAtOnceAndShowsIt) {
  Toggle scene(game::PlayerSetting::Haptics);
  EXPECT_TRUE(scene.ShowsOn()) << "on when never saved";
  scene.button.Click();
  EXPECT_FALSE(scene.ShowsOn());
  // The fallback of -1 tells a saved 0 from a key that was never written.
  EXPECT_EQ(engine::PrefsOf(scene.world).GetInt(game::HapticController::kPrefKey, -1), 0);
  // The saved value alone is not enough: the running haptics must have been switched off too, so
  // this Play is not counted.
  engine::HapticsOf(scene.world).Play(engine::HapticPreset::Success);
  EXPECT_EQ(engine::HapticsOf(scene.world).playedCount(), 0);
  scene.button.Click();
  EXPECT_TRUE(scene.ShowsOn());
  EXPECT_EQ(engine::PrefsOf(scene.world).GetInt(game::HapticController::kPrefKey, -1), 1);
}

TEST(SettingsToggle, TheSoundToggleShowsTheSavedChoiceAndFlipsIt) {
  Toggle scene(game::PlayerSetting::Sound);
  // This changes the choice without going through the toggle, so Refresh is needed before the
  // toggle shows it.
  game::SoundController::SetSoundEnabled(scene.world, false);
  scene.toggle.Refresh();
  EXPECT_FALSE(scene.ShowsOn());
  scene.button.Click();
  EXPECT_TRUE(scene.ShowsOn());
  EXPECT_TRUE(game::SoundController::IsSoundEnabled(scene.world));
}

}  // namespace
