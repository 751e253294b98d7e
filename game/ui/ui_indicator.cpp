#include "game/ui/ui_indicator.h"

#include "engine/data/reflector.h"
#include "engine/tween/tween_system.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

void UIIndicator::Reflect(engine::Reflector& r) {
  r.Field("successColor", successColor);
  r.Field("failColor", failColor);
  r.Field("normalColor", normalColor);
}

void UIIndicator::Start() {
  neonImage = GetComponent<engine::Image>();
  _vehicleController = VehicleController::Instance(world());
  if (neonImage) neonImage->color = normalColor;
}

void UIIndicator::Update() {
  if (!neonImage || !_vehicleController) return;
  // The zone alone decides the colour: a colour tween someone started on the image would fight it.
  const engine::Graphic* graphic = neonImage.get();  // colour tweens target the graphic
  engine::TweensOf(world()).KillTweensOf(graphic);
  const Zone zone = _vehicleController->GetCurrentZone();
  if (zone == currentZone) return;
  switch (zone) {
    case Zone::Right:
      neonImage->color = successColor;
      break;
    case Zone::Wrong:
      neonImage->color = failColor;
      break;
    case Zone::Neutral:
      neonImage->color = normalColor;
      break;
  }
  currentZone = zone;
}

}  // namespace game
