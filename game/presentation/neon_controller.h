#pragma once
// NeonController: the strip of light under the car, glowing in the colour of
// the shift the player would make now — green while a shift would be right (in
// the top gear: while nitrous can be fired), red while it would be wrong,
// white otherwise.
//
// Every frame it reads the vehicle's current zone and, when it changed,
// recolours the sprite. On top, the glow breathes: its brightness dips by up to
// `pulseAmount` at `pulseRate` times a second, on the real clock, so it stays
// alive while the game is frozen.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/color.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/zone.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

class NeonController final : public engine::Component {
 public:
  // --- Content
  engine::Color successColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color failColor{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Ref<engine::SpriteRenderer> neonImage;  // the strip; none: the sprite on this object
  float pulseAmount = 0.0f;  // 0..1 of the brightness the breathing takes away at its lowest
  float pulseRate = 1.5f;    // breaths per second

  // --- State
  Zone currentZone = Zone::Neutral;  // the zone the colour shows

  // --- Readings
  engine::Color ZoneColor(Zone zone) const;  // the colour the strip shows for `zone`, before the breathing

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;   // finds the sprite and the vehicle; shows normalColor
  void Update() override;  // follows the zone

 private:
  void Show(const engine::Color& color);

  engine::Ref<VehicleController> _vehicleController;
  engine::Color _shown;  // the zone's colour, before the breathing
};

}  // namespace game
