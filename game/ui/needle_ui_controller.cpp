/*
 * Colours the needle's image each frame from the car's current zone. The car and the image are
 * looked up once, in Start; if either is absent then, the needle keeps its own colour for good.
 */
#include "game/ui/needle_ui_controller.h"

#include "engine/data/reflector.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

void NeedleUIController::Reflect(engine::Reflector& r) {
  r.Field("wrongColor", wrongColor);
  r.Field("rightColor", rightColor);
  r.Field("neutralColor", neutralColor);
}

void NeedleUIController::Start() {
  _vehicleController = VehicleController::Instance(world());
  _image = GetComponent<engine::Image>();
}

void NeedleUIController::Update() {
  if (!_vehicleController || !_image) return;
  switch (_vehicleController->GetCurrentZone()) {
    case Zone::Right:
      _image->color = rightColor;
      break;
    case Zone::Wrong:
      _image->color = wrongColor;
      break;
    case Zone::Neutral:
      _image->color = neutralColor;
      break;
  }
}

}  // namespace game
