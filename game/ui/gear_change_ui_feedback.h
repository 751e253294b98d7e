#pragma once
// GearChangeUIFeedback: the flash that judges a shift (and the launch). On a
// Right change the image takes `rightColor`, on a Wrong one `wrongColor`; it
// swells to `scale` and fades out over `effectDuration`, then fades back in
// to its starting colour and alpha over `restoreDuration`. A Neutral change
// (a tap outside both zones, or a gear lost) flashes nothing.
//
// It listens to the car from its first frame for as long as it lives. Every
// setting is art and has no meaningful default here.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/color.h"
#include "engine/ui/image.h"
#include "game/core/zone.h"

namespace game {

class GearChangeUIFeedback final : public engine::Component {
 public:
  // --- Art (content fields)
  engine::Color wrongColor;
  engine::Color rightColor;
  float effectDuration = 0.0f;   // seconds of the swell and the fade out
  float scale = 1.0f;            // uniform local scale at the end of the swell
  float restoreDuration = 0.0f;  // seconds of the fade back in

  // --- Kept before the first frame
  glm::vec3 initialScale{1.0f};
  float originalAlpha = 1.0f;
  engine::Color neutralColor;  // the starting colour with alpha 0

  // --- Handler
  void OnGearChanged(int gear, Zone zone);  // the gear is not used

  // --- Lifecycle
  void Start() override;  // keeps the starting look, listens to the car
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<engine::Image> _image;
};

}  // namespace game
