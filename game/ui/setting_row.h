#pragma once
// SettingRow: one row of the settings screen, bound to one of the player's
// settings. A level (a volume, the haptic strength, the tap latency) shows a
// bar and its value with a minus and a plus button, one step a press; a
// switch (left-handed, reduced motion, colour-blind zones, larger text)
// flips on a tap of its button and shows ON or OFF in onColor or offColor.
// Every change is stored and applied at once (PlayerSettings), and every row
// follows changes made elsewhere (a calibration sets the latency).
//   {"type": "SettingRow", "setting": "MusicVolume", "minusButton": "Music/Minus", ...}
#include <array>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/player_settings.h"

namespace game {

enum class SettingKind {
  SoundVolume = 0,
  MusicVolume = 1,
  HapticStrength = 2,
  TapLatency = 3,
  LeftHanded = 4,
  ReducedMotion = 5,
  ColorBlindZones = 6,
  LargerText = 7,
};

class SettingRow final : public engine::Component {
 public:
  // --- Content
  SettingKind setting = SettingKind::SoundVolume;
  engine::Ref<engine::Button> minusButton;   // levels
  engine::Ref<engine::Button> plusButton;    // levels
  engine::Ref<engine::Image> bar;            // levels: filled to the value's share of its range
  engine::Ref<engine::Button> switchButton;  // switches
  engine::Ref<engine::Image> switchBackground;
  engine::Ref<engine::Text> valueText;  // "70%", "40 ms", "ON"
  engine::Color onColor{0.18f, 0.75f, 0.44f, 1.0f};
  engine::Color offColor{0.42f, 0.45f, 0.52f, 1.0f};

  // --- Reading and changing (on the values given, so it is testable alone)
  bool IsSwitch() const { return setting >= SettingKind::LeftHanded; }
  static PlayerSettingValues Stepped(PlayerSettingValues values, SettingKind kind, int steps);  // levels
  static PlayerSettingValues Flipped(PlayerSettingValues values, SettingKind kind);             // switches
  static std::string ValueLabel(const PlayerSettingValues& values, SettingKind kind);
  static float Fraction(const PlayerSettingValues& values,
                        SettingKind kind);  // 0..1 of the range; switches 0 or 1

  void Step(int steps);  // stores and applies
  void Flip();           // stores and applies
  void Refresh();        // shows the stored value

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;  // listens to its buttons and to every settings change
  bool RunsWhilePaused() const override { return true; }
};

}  // namespace game

template <>
struct engine::EnumNames<game::SettingKind> {
  static constexpr std::array names{std::pair{game::SettingKind::SoundVolume, "SoundVolume"},
                                    std::pair{game::SettingKind::MusicVolume, "MusicVolume"},
                                    std::pair{game::SettingKind::HapticStrength, "HapticStrength"},
                                    std::pair{game::SettingKind::TapLatency, "TapLatency"},
                                    std::pair{game::SettingKind::LeftHanded, "LeftHanded"},
                                    std::pair{game::SettingKind::ReducedMotion, "ReducedMotion"},
                                    std::pair{game::SettingKind::ColorBlindZones, "ColorBlindZones"},
                                    std::pair{game::SettingKind::LargerText, "LargerText"}};
};
