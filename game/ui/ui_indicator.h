#pragma once
// UIIndicator: an image tinted by the zone the tachometer needle stands in,
// a glow that tells "shift now" (green) from "too late" (red) at a glance.
// The colour is written only when the zone changes.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/color.h"
#include "engine/ui/image.h"
#include "game/core/zone.h"

namespace game {

class VehicleController;

class UIIndicator final : public engine::Component {
 public:
  // --- Settings (content fields)
  engine::Color successColor{0.0f, 1.0f, 0.0f, 1.0f};  // Right
  engine::Color failColor{1.0f, 0.0f, 0.0f, 1.0f};     // Wrong
  engine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};   // Neutral

  // --- State
  engine::Ref<engine::Image> neonImage;  // the image on this object
  Zone currentZone = Zone::Neutral;      // the zone last shown

  // --- Lifecycle
  void Start() override;   // finds the image and the car; normalColor
  void Update() override;  // follows the car's current zone
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<VehicleController> _vehicleController;
};

}  // namespace game
