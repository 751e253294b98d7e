/*
 * Tints one sprite by the vehicle's zone. Start resolves the sprite and the vehicle, then Update
 * turns each change of zone into a new base colour in _shown, and Show writes that colour to the
 * sprite, dimmed by the breathing. _shown keeps the undimmed colour, so the dimming never builds
 * up from frame to frame.
 */
#include "game/presentation/neon_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/tween/tween_system.h"

namespace game {

void NeonController::Reflect(engine::Reflector& r) {
  r.Field("successColor", successColor);
  r.Field("failColor", failColor);
  r.Field("normalColor", normalColor);
  r.Field("neonImage", neonImage);
  r.Field("pulseAmount", pulseAmount);
  r.Field("pulseRate", pulseRate);
  r.Field("currentZone", currentZone);
}

engine::Color NeonController::ZoneColor(Zone zone) const {
  switch (zone) {
    case Zone::Right:
      return successColor;
    case Zone::Wrong:
      return failColor;
    case Zone::Neutral:
      break;
  }
  return normalColor;
}

void NeonController::Start() {
  if (!neonImage) neonImage = GetComponent<engine::SpriteRenderer>();
  _vehicleController = VehicleController::Request(world());
  if (!neonImage) world().log.Warning("NEON", "\"" + name() + "\" has no sprite to colour");
  _shown = normalColor;
  Show(_shown);
}

void NeonController::Update() {
  if (!neonImage) return;
  // The zone owns the colour: whatever tween another effect left on the sprite ends here.
  engine::TweensOf(world()).KillTweensOf(neonImage.get());
  if (_vehicleController) {
    const Zone zone = _vehicleController->GetCurrentZone();
    // The colour is looked up only on a change, so a colour field edited mid-zone shows from the
    // next change on.
    if (zone != currentZone) {
      currentZone = zone;
      _shown = ZoneColor(zone);
    }
  }
  Show(_shown);
}

void NeonController::Show(const engine::Color& color) {
  if (!neonImage) return;
  constexpr float kTwoPi = 6.2831853f;
  // The sine is mapped to 0..1: with pulseAmount 0.4, a breath of 1 leaves 0.6 of the brightness.
  // Alpha stays as given.
  const float breath = 0.5f + 0.5f * std::sin(kTwoPi * pulseRate * world().time.unscaledTime());
  const float brightness = 1.0f - std::clamp(pulseAmount, 0.0f, 1.0f) * breath;
  neonImage->color = {color.r * brightness, color.g * brightness, color.b * brightness, color.a};
}

}  // namespace game
