#pragma once
// Haptics: short vibration patterns for the hands (a World service; see HapticsOf).
//
// Game code asks for one of nine named presets; each is a small pattern of
// equal pulses (strength, length, count, gap). Every request that passes the
// master switch is recorded with its game and real time, so tests and the debug
// overlay can read what the player would have felt, device or not.
//
// The device: SDL's rumble (a joystick or a haptic device). It is opened on the
// first request, never at start-up, because enumerating devices can take a
// second; and only when a window is up in play mode, so headless runs and tests
// never touch it. Without a device the record is all there is.
//
// Rate limits belong to the caller (game::HapticController); Play plays every
// request it is given.
#include <array>
#include <cstddef>
#include <deque>
#include <utility>

#include "engine/core/world.h"
#include "engine/data/enum_names.h"

struct _SDL_Joystick;
struct _SDL_Haptic;

namespace engine {

enum class HapticPreset {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
};

// One preset's shape.
struct HapticPattern {
  float strength = 0.5f;   // 0..1 of the motor's full force
  float duration = 0.04f;  // seconds each pulse lasts
  int pulses = 1;          // how many pulses
  float gap = 0.06f;       // seconds between the end of a pulse and the start of the next
};
const HapticPattern& PatternOf(HapticPreset preset);

// One played request, as the recorder keeps it.
struct HapticPulse {
  HapticPreset preset = HapticPreset::Selection;
  float gameTime = 0.0f;  // World::time.time() when it was asked for
  float realTime = 0.0f;  // World::time.unscaledTime() when it was asked for
};

class Haptics {
 public:
  static constexpr std::size_t kRecordLength = 256;  // pulses kept; the oldest go first

  explicit Haptics(World& world);
  ~Haptics();
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  // --- Switch
  bool enabled = true;     // off: requests are neither played nor recorded
  float intensity = 1.0f;  // 0..1, the player's strength: scales every pulse's force

  // --- Playing
  void Play(HapticPreset preset);

  // --- Recorder
  const std::deque<HapticPulse>& record() const { return _record; }
  int playedCount() const { return _playedCount; }  // every request played since the start
  void ClearRecord() { _record.clear(); }

 private:
  bool DeviceAllowed() const;  // play mode with a window
  void OpenDevice();
  void Rumble(float strength, float seconds);
  void CloseDevice();

  World& _world;
  std::deque<HapticPulse> _record;
  int _playedCount = 0;
  bool _deviceTried = false;  // opening is tried once per run
  _SDL_Joystick* _joystick = nullptr;
  _SDL_Haptic* _haptic = nullptr;
  bool _sdlSubsystemsOpen = false;
};

// The world's haptics, made on first use.
Haptics& HapticsOf(World& world);

template <class E>
struct EnumNames;
template <>
struct EnumNames<HapticPreset> {
  static constexpr std::array names{std::pair{HapticPreset::Selection, "Selection"},
                                    std::pair{HapticPreset::Success, "Success"},
                                    std::pair{HapticPreset::Warning, "Warning"},
                                    std::pair{HapticPreset::Failure, "Failure"},
                                    std::pair{HapticPreset::LightImpact, "LightImpact"},
                                    std::pair{HapticPreset::MediumImpact, "MediumImpact"},
                                    std::pair{HapticPreset::HeavyImpact, "HeavyImpact"},
                                    std::pair{HapticPreset::RigidImpact, "RigidImpact"},
                                    std::pair{HapticPreset::SoftImpact, "SoftImpact"}};
};

}  // namespace engine
