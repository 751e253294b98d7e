#pragma once
// NosUIController: the nitrous arc on the tachometer, shown exactly while the
// car is in its highest unlocked gear (where a tap fires the nitrous instead
// of shifting). The arc covers the nitrous window of the gear's speed range;
// its foreground shows the charge, shrunk by the charge left during a burn
// and grown back while it recovers. Besides each gear change it checks the
// gear every frame, since a restart sets the car back without one.
//
// A nested element of the tachometer (it finds the RPMUIController among its
// parents). The arc images are Radial360 fills from the Top, clockwise,
// centred on the dial, so turning this element places the arc's start.
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/core/zone.h"
#include "game/ui/ui_element.h"

namespace game {

class RPMUIController;
class VehicleController;

class NosUIController final : public UIElement {
 public:
  // --- Arc images (content fields)
  engine::Ref<engine::Image> nosForegroundImage;  // the charge
  engine::Ref<engine::Image> nosBackgroundImage;  // the window

  // --- Kept by Initialize
  glm::vec3 foreGroundScale{1.0f};  // the foreground's local scale at full charge

  // --- Handler
  void OnGearChanged(int gearIndex, Zone zone);  // both unused: shows or hides by the car's gear

  // --- Protocol
  void Initialize() override;              // base steps, the dial and the car, the subscription
  void SetActive(bool activate) override;  // showing is refused below the top gear
  void Update() override;                  // the charge; hides once the car has left its top gear
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<VehicleController> _vehicleController;
  engine::Ref<RPMUIController> _rpmUIController;
};

}  // namespace game
