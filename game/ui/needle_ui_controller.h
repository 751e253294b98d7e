#pragma once
// NeedleUIController: tints the tachometer's needle by the zone the car is in
// right now (VehicleController::GetCurrentZone), every frame and in every
// stage while the needle's object is active. In the top gear the zone reads
// Right while the nitrous can be fired, so the needle turns green then too.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/color.h"
#include "engine/ui/image.h"

namespace game {

class VehicleController;

class NeedleUIController final : public engine::Component {
 public:
  // --- Colours (content fields)
  engine::Color wrongColor{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Color rightColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color neutralColor{1.0f, 1.0f, 1.0f, 1.0f};

  // --- Lifecycle
  void Start() override;   // finds the car and the image on this object
  void Update() override;  // the tint
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<VehicleController> _vehicleController;
  engine::Ref<engine::Image> _image;
};

}  // namespace game
