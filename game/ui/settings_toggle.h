#pragma once
// SettingsToggle: a round on/off button of the level-start screen for one of
// the player's settings, sound or haptics.
//
// A tap flips the setting, writes it to the save at once and applies it
// (haptics through HapticController::SetEnabled, sound through the sound
// switch). The look follows the saved value: the background takes onColor or
// offColor, the off mark (a slash across the icon) shows only while off, and
// the label reads onText or offText. Every part of the look is optional.
#include <array>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/color.h"
#include "engine/data/enum_names.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

enum class PlayerSetting { Sound = 0, Haptics = 1 };

class SettingsToggle final : public engine::Component {
 public:
  // --- Content
  PlayerSetting setting = PlayerSetting::Haptics;
  engine::Ref<engine::Button> button;       // none: the button on this object
  engine::Ref<engine::Image> background;    // tinted by the state
  engine::Ref<engine::GameObject> offMark;  // active only while off
  engine::Ref<engine::Text> label;
  engine::Color onColor{0.20f, 0.78f, 0.47f, 1.0f};
  engine::Color offColor{0.42f, 0.45f, 0.52f, 1.0f};
  std::string onText = "ON";
  std::string offText = "OFF";

  // --- Actions
  void Toggle();      // flips, saves and applies the setting
  bool IsOn() const;  // as saved
  void Refresh();     // shows the saved state

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;  // listens to the button; shows the state

 private:
  void Set(bool on);
};

}  // namespace game

template <>
struct engine::EnumNames<game::PlayerSetting> {
  static constexpr std::array names{std::pair{game::PlayerSetting::Sound, "Sound"},
                                    std::pair{game::PlayerSetting::Haptics, "Haptics"}};
};
