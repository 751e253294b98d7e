#pragma once
// HapticController: the scene's one gate for haptic pulses asked for by game
// components (the haptic triggers, the arcade areas), and the haptics setting.
//
// Haptic(preset) drops a request that comes less than `minBreak` seconds after
// the last pulse it played, so a burst of events (a shift, its judgement, a
// wall) is felt as one pulse; the first request always plays. The break is
// measured on the real clock: a frozen or sped-up race does not change what
// the hands feel.
//
// The player's haptics switch is kept in the save under kPrefKey (1 on, the
// default; 0 off) and applied to the engine's haptics master switch, so it
// also silences the pulses other code plays directly (the game won and lost).
#include <limits>

#include "engine/core/world.h"
#include "engine/fx/haptics.h"
#include "game/core/singleton.h"

namespace game {

class HapticController final : public Singleton<HapticController> {
 public:
  static constexpr const char* kPrefKey = "haptic_enabled";

  // --- Content
  float minBreak = 0.0f;  // seconds a played pulse blocks the next

  // --- Actions
  void Haptic(engine::HapticPreset preset);

  // --- The player's setting (read and written by the settings toggle)
  static bool IsEnabled(engine::World& world);                 // as saved, on when never saved
  static void SetEnabled(engine::World& world, bool enabled);  // saves it and applies it at once

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Awake() override;  // registers; applies the saved setting

 private:
  float _lastHapticTime = -std::numeric_limits<float>::infinity();  // real seconds of the last played pulse
};

}  // namespace game
