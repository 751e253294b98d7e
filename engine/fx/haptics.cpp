#include "engine/fx/haptics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include <SDL.h>

#include "engine/core/app_settings.h"
#include "engine/tween/tweens.h"

namespace engine {

namespace {

// Selections and light taps are barely there; success is a quick light
// triple tap, a warning one long buzz, a failure two heavy slow knocks, so the
// three read apart by rhythm as well as strength; heavy hits shake longer and
// harder; the rigid hit is short and sharp, the soft one long and low.
constexpr std::array<HapticPattern, 9> kPatterns{{
    {0.25f, 0.015f, 1, 0.0f},   // Selection
    {0.45f, 0.025f, 3, 0.04f},  // Success
    {0.7f, 0.22f, 1, 0.0f},     // Warning
    {0.95f, 0.12f, 2, 0.16f},   // Failure
    {0.35f, 0.025f, 1, 0.0f},   // LightImpact
    {0.6f, 0.04f, 1, 0.0f},     // MediumImpact
    {1.0f, 0.06f, 1, 0.0f},     // HeavyImpact
    {0.9f, 0.015f, 1, 0.0f},    // RigidImpact
    {0.4f, 0.09f, 1, 0.0f},     // SoftImpact
}};

}  // namespace

const HapticPattern& PatternOf(HapticPreset preset) {
  const auto index = static_cast<std::size_t>(preset);
  return kPatterns[std::min(index, kPatterns.size() - 1)];
}

Haptics::Haptics(World& world) : _world(world) {}

Haptics::~Haptics() {
  CloseDevice();
}

void Haptics::Play(HapticPreset preset) {
  if (!enabled) return;
  ++_playedCount;
  _record.push_back({preset, _world.time.time(), _world.time.unscaledTime()});
  while (_record.size() > kRecordLength) _record.pop_front();

  if (!_deviceTried && DeviceAllowed()) OpenDevice();
  if (!_joystick && !_haptic) return;
  const HapticPattern& pattern = PatternOf(preset);
  Rumble(pattern.strength, pattern.duration);
  // The motor takes one pulse at a time: the later ones are timed on the real clock.
  for (int i = 1; i < pattern.pulses; ++i)
    DelayedCall(
        _world, static_cast<float>(i) * (pattern.duration + pattern.gap),
        [this, pattern] { Rumble(pattern.strength, pattern.duration); }, {}, true);
}

bool Haptics::DeviceAllowed() const {
  const AppSettings* settings = _world.FindService<AppSettings>();
  return settings && !settings->headless && SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

void Haptics::OpenDevice() {
  _deviceTried = true;
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC) != 0) {
    _world.log.Info("HAPTICS", std::string("no rumble: ") + SDL_GetError());
    return;
  }
  _sdlSubsystemsOpen = true;
  for (int i = 0; i < SDL_NumJoysticks() && !_joystick; ++i) {
    SDL_Joystick* joystick = SDL_JoystickOpen(i);
    if (joystick && SDL_JoystickHasRumble(joystick)) {
      _joystick = joystick;
    } else if (joystick) {
      SDL_JoystickClose(joystick);
    }
  }
  if (!_joystick && SDL_NumHaptics() > 0) {
    _haptic = SDL_HapticOpen(0);
    if (_haptic && SDL_HapticRumbleInit(_haptic) != 0) {
      SDL_HapticClose(_haptic);
      _haptic = nullptr;
    }
  }
  if (!_joystick && !_haptic) _world.log.Info("HAPTICS", "no rumble device; pulses are only recorded");
}

void Haptics::Rumble(float strength, float seconds) {
  const float clamped = std::clamp(strength * intensity, 0.0f, 1.0f);
  const auto ms = static_cast<std::uint32_t>(std::max(1.0f, std::round(seconds * 1000.0f)));
  if (_joystick) {
    const auto force = static_cast<std::uint16_t>(std::round(clamped * 0xFFFF));
    SDL_JoystickRumble(_joystick, force, force, ms);
  } else if (_haptic) {
    SDL_HapticRumblePlay(_haptic, clamped, ms);
  }
}

void Haptics::CloseDevice() {
  if (_joystick) SDL_JoystickClose(_joystick);
  if (_haptic) SDL_HapticClose(_haptic);
  _joystick = nullptr;
  _haptic = nullptr;
  if (_sdlSubsystemsOpen) SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC);
  _sdlSubsystemsOpen = false;
}

Haptics& HapticsOf(World& world) {
  if (auto* haptics = world.FindService<Haptics>()) return *haptics;
  return world.SetService(std::make_unique<Haptics>(world));
}

}  // namespace engine
