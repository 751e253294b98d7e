#pragma once
// PlayerSettings: the player's choices on the settings screen, kept in the
// save and applied the moment they change (a World service).
//
//   sound volume      effects and button clicks, 0..1   ("settings_sound_volume")
//   music volume      the music loops, 0..1             ("settings_music_volume")
//   haptic strength   0..1 of each pulse's force        ("settings_haptic_strength")
//   left-handed       the thumb-side controls mirrored  ("settings_left_handed")
//   reduced motion    no camera shakes, no FOV kicks    ("settings_reduced_motion")
//   colour-blind      a blue/orange zone palette        ("settings_colorblind_zones")
//   larger text       every label a size up             ("settings_larger_text")
//   tap latency       milliseconds from the finger landing to the player
//                     meaning it, 0..kMaxTapLatencyMs; judgements look that
//                     far back (0: the needle when the touch is handled)
//                                                       ("settings_tap_latency_ms")
// The sound and haptics on/off switches keep their own keys (SoundController,
// HapticController). Floats are stored as floats, switches as 0/1 ints.
//
// PlayerSettingsOf(world) reads the save once and hands the engine its part
// (bus volumes, haptic strength, reduced motion); Change stores the whole set
// in one transaction, applies it and raises OnChanged for the game's parts.
// Values out of range (a hand-edited save) are clamped on reading.
#include "engine/core/event.h"
#include "engine/core/world.h"

namespace game {

struct PlayerSettingValues {
  static constexpr int kMaxTapLatencyMs = 250;
  static constexpr float kLargerTextScale = 1.2f;

  float soundVolume = 1.0f;
  float musicVolume = 0.6f;
  float hapticStrength = 1.0f;
  bool leftHanded = false;
  bool reducedMotion = false;
  bool colorBlindZones = false;
  bool largerText = false;
  int tapLatencyMs = 0;

  bool operator==(const PlayerSettingValues&) const = default;
  PlayerSettingValues Clamped() const;
  double tapLatencySeconds() const { return tapLatencyMs / 1000.0; }
};

class PlayerSettings {
 public:
  explicit PlayerSettings(engine::World& world);  // reads the save, applies the engine's part
  PlayerSettings(const PlayerSettings&) = delete;
  PlayerSettings& operator=(const PlayerSettings&) = delete;

  const PlayerSettingValues& values() const { return _values; }
  void Change(
      const PlayerSettingValues& values);  // clamps, stores, applies, then OnChanged (when anything changed)
  void Reload();                           // reads the save again (after it was cleared)

  engine::Event<const PlayerSettingValues&> OnChanged;

 private:
  void ApplyToEngine() const;

  engine::World& _world;
  PlayerSettingValues _values;
};

PlayerSettings& PlayerSettingsOf(engine::World& world);

}  // namespace game
