/*
 * Keeps one clamped set of player settings in memory and carries it between the save and the
 * engine. Reload and Change both clamp, store the result in `_values` and call ApplyToEngine, so
 * the mixer, haptics and app settings follow that set; only Change writes the save and raises
 * OnChanged. PlayerSettingsOf creates the service on first use, and as the constructor runs
 * Reload, that first call already applies the saved settings.
 */
#include "game/core/player_settings.h"

#include <algorithm>

#include "engine/audio/audio_mixer.h"
#include "engine/core/app_settings.h"
#include "engine/fx/haptics.h"
#include "engine/storage/world_prefs.h"

namespace game {
namespace {

constexpr const char* kSoundVolume = "settings_sound_volume";
constexpr const char* kMusicVolume = "settings_music_volume";
constexpr const char* kHapticStrength = "settings_haptic_strength";
constexpr const char* kLeftHanded = "settings_left_handed";
constexpr const char* kReducedMotion = "settings_reduced_motion";
constexpr const char* kColorBlindZones = "settings_colorblind_zones";
constexpr const char* kLargerText = "settings_larger_text";
constexpr const char* kTapLatency = "settings_tap_latency_ms";

float Unit(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

PlayerSettingValues PlayerSettingValues::Clamped() const {
  PlayerSettingValues v = *this;
  v.soundVolume = Unit(soundVolume);
  v.musicVolume = Unit(musicVolume);
  v.hapticStrength = Unit(hapticStrength);
  // A latency of 400 becomes 250 and one of -5 becomes 0. The switches need no limits and keep
  // their copied values.
  v.tapLatencyMs = std::clamp(tapLatencyMs, 0, kMaxTapLatencyMs);
  return v;
}

PlayerSettings& PlayerSettingsOf(engine::World& world) {
  if (auto* settings = world.FindService<PlayerSettings>()) return *settings;
  return world.SetService(std::make_unique<PlayerSettings>(world));
}

PlayerSettings::PlayerSettings(engine::World& world) : _world(world) {
  Reload();
}

void PlayerSettings::Reload() {
  const engine::Prefs& prefs = engine::PrefsOf(_world);
  const PlayerSettingValues d;
  PlayerSettingValues v;
  v.soundVolume = prefs.GetFloat(kSoundVolume, d.soundVolume);
  v.musicVolume = prefs.GetFloat(kMusicVolume, d.musicVolume);
  v.hapticStrength = prefs.GetFloat(kHapticStrength, d.hapticStrength);
  // Exactly 1 means on; a missing key or any other number reads as off. The switches' default is
  // thus fixed here too, and changing it in the struct alone would not affect a save without the
  // key.
  v.leftHanded = prefs.GetInt(kLeftHanded, 0) == 1;
  v.reducedMotion = prefs.GetInt(kReducedMotion, 0) == 1;
  v.colorBlindZones = prefs.GetInt(kColorBlindZones, 0) == 1;
  v.largerText = prefs.GetInt(kLargerText, 0) == 1;
  v.tapLatencyMs = prefs.GetInt(kTapLatency, d.tapLatencyMs);
  _values = v.Clamped();
  ApplyToEngine();
}

void PlayerSettings::Change(const PlayerSettingValues& values) {
  const PlayerSettingValues v = values.Clamped();
  // Compared after clamping, so asking for a volume of 1.5 when it is already 1 writes nothing and
  // raises no event.
  if (v == _values) return;
  _values = v;
  engine::Prefs& prefs = engine::PrefsOf(_world);
  {
    // The batch closes with this block, before OnChanged runs, so anything a listener stores falls
    // outside this transaction.
    engine::Prefs::Batch batch(prefs);
    prefs.SetFloat(kSoundVolume, v.soundVolume);
    prefs.SetFloat(kMusicVolume, v.musicVolume);
    prefs.SetFloat(kHapticStrength, v.hapticStrength);
    prefs.SetInt(kLeftHanded, v.leftHanded ? 1 : 0);
    prefs.SetInt(kReducedMotion, v.reducedMotion ? 1 : 0);
    prefs.SetInt(kColorBlindZones, v.colorBlindZones ? 1 : 0);
    prefs.SetInt(kLargerText, v.largerText ? 1 : 0);
    prefs.SetInt(kTapLatency, v.tapLatencyMs);
  }
  ApplyToEngine();
  OnChanged.Invoke(_values);
}

void PlayerSettings::ApplyToEngine() const {
  engine::AudioMixer& mixer = engine::AudioOf(_world);
  mixer.SetBusVolume(engine::AudioBus::Effects, _values.soundVolume);
  mixer.SetBusVolume(engine::AudioBus::Interface, _values.soundVolume);
  mixer.SetBusVolume(engine::AudioBus::Music, _values.musicVolume);
  engine::HapticsOf(_world).intensity = _values.hapticStrength;
  engine::AppSettings& app = engine::AppSettingsOf(_world);
  app.reduceMotion = _values.reducedMotion;
  app.textScale = _values.largerText ? PlayerSettingValues::kLargerTextScale : 1.0f;
}

}  // namespace game
