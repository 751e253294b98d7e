/*
 * Places and fills the nitrous arc on the tachometer and scales its foreground with the charge.
 * Gear changes ask to show or hide it, SetActive lays the arc out from the dial and the car each
 * time it is shown, and Update handles the charge.
 */
#include "game/ui/nos_ui_controller.h"

#include "engine/data/reflector.h"
#include "game/ui/rpm_ui_controller.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

void NosUIController::Reflect(engine::Reflector& r) {
  UIElement::Reflect(r);
  r.Field("nosForegroundImage", nosForegroundImage);
  r.Field("nosBackgroundImage", nosBackgroundImage);
}

void NosUIController::Initialize() {
  UIElement::Initialize();
  _rpmUIController = gameObject().GetComponentInParent<RPMUIController>();
  _vehicleController = VehicleController::Request(world());
  if (_vehicleController)
    Listen(_vehicleController->OnGearChanged, [this](int gear, Zone zone) { OnGearChanged(gear, zone); });
  // Taken before Update first overwrites the scale; every later size is a multiple of this one, so
  // the frames do not compound.
  if (nosForegroundImage) foreGroundScale = nosForegroundImage->transform().localScale();
}

void NosUIController::OnGearChanged(int, Zone) {
  if (_vehicleController && _vehicleController->IsGearMaxed())
    Activate();
  else
    Deactivate();
}

void NosUIController::SetActive(bool activate) {
  if (!activate) {
    UIElement::SetActive(false);
    return;
  }
  // Refusing here, and not just in OnGearChanged, also covers other callers that try to show the
  // element.
  if (!_vehicleController || !_vehicleController->IsGearMaxed()) return;
  UIElement::SetActive(true);
  if (!_rpmUIController) return;
  const RPMUIController& dial = *_rpmUIController;
  const VehicleController& car = *_vehicleController;
  const float range = dial.AngleRange();
  // Maps the start fraction onto the dial's values: on a dial from 0 to 8, a nosStartSpeed of 0.75
  // gives 6.
  const float v = car.nosStartSpeed * static_cast<float>(dial.MaxValue() - dial.MinValue()) +
                  static_cast<float>(dial.MinValue());
  const float a = dial.ConvertValueToAngle(v);
  // Shifts the angle by half of what the dial's sweep differs from a half circle: a range of 240
  // adds -30 degrees, a range of 180 adds nothing.
  transform().SetLocalEulerAngles({0.0f, 0.0f, a + (180.0f - range) / 2.0f});
  // A fill amount is a share of the full circle, while nosRange is a share of the dial: 0.15 of a
  // 240 degree dial is 36 degrees, a fill of 0.1.
  const float fill = car.nosRange * range / 360.0f;
  if (nosBackgroundImage) nosBackgroundImage->fillAmount = fill;
  if (nosForegroundImage) nosForegroundImage->fillAmount = fill;
}

void NosUIController::Update() {
  if (!isActive || !_vehicleController || !nosForegroundImage) return;
  const VehicleController& car = *_vehicleController;
  // A restart puts the car back in its first gear without a gear change: the arc must not outlive the race.
  if (!car.IsGearMaxed()) {
    Deactivate();
    return;
  }
  const float x = car.IsNosActive() ? 1.0f - car.NosLeftAmount() : car.NosLevel();
  nosForegroundImage->transform().SetLocalScale(x * foreGroundScale);
}

}  // namespace game
