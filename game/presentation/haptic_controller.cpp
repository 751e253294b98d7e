/*
 * Plays haptic pulses no closer together than a minimum gap, and keeps the on/off setting in step
 * between the saved preferences and the engine's switch.
 */
#include "game/presentation/haptic_controller.h"

#include "engine/data/reflector.h"
#include "engine/storage/world_prefs.h"

namespace game {

void HapticController::Reflect(engine::Reflector& r) {
  r.Field("minBreak", minBreak);
  r.Method("Haptic", &HapticController::Haptic);
}

void HapticController::Awake() {
  Singleton::Awake();
  engine::HapticsOf(world()).enabled = IsEnabled(world());
}

void HapticController::Haptic(engine::HapticPreset preset) {
  const float now = world().time.unscaledTime();
  // A dropped request does not restart the gap: with minBreak 0.1, requests at 0, 0.06 and 0.12 s
  // play the first and the third.
  if (now - _lastHapticTime < minBreak) return;
  _lastHapticTime = now;
  engine::HapticsOf(world()).Play(preset);
}

bool HapticController::IsEnabled(engine::World& world) {
  return engine::PrefsOf(world).GetInt(kPrefKey, 1) != 0;
}

void HapticController::SetEnabled(engine::World& world, bool enabled) {
  engine::PrefsOf(world).SetInt(kPrefKey, enabled ? 1 : 0);
  engine::HapticsOf(world).enabled = enabled;
}

}  // namespace game
