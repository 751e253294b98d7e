#pragma once
// SpeedZone: one coloured arc of the tachometer, made by RPMUIController from
// its zone template for every green or red zone of the active gear. Its image
// is a Ring filled Radial360 from the Top, clockwise: turned to the zone's
// start angle, it grows over kGrowDuration towards higher dial values.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/color.h"
#include "engine/ui/image.h"

namespace game {

class SpeedZone final : public engine::Component {
 public:
  static constexpr float kGrowDuration = 0.75f;  // seconds the arc takes to open to its width

  // --- Drawing
  // Turns the arc to `startAngle` (world rotation about the view axis, degrees), colours it and grows
  // its fill from nothing to `widthAngle` degrees of a turn.
  void Setup(float startAngle, float widthAngle, const engine::Color& color);
  void SetRingThickness(float thickness);  // local units; <= 0 keeps the template's

  engine::Image* image() const { return _image.get(); }

  // --- Lifecycle
  void Awake() override;  // finds the image
  void Reflect(engine::Reflector&) override {}

 private:
  engine::Ref<engine::Image> _image;
};

}  // namespace game
