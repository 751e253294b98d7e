/*
 * Turns a radial image to a zone's start angle and tweens its fill open to the zone's width.
 */
#include "game/ui/speed_zone.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace game {

void SpeedZone::Awake() {
  _image = GetComponent<engine::Image>();
  if (!_image) LogError("UI", "a SpeedZone needs an Image on its object");
}

void SpeedZone::Setup(float startAngle, float widthAngle, const engine::Color& color) {
  transform().SetRotation(engine::QuatFromEulerDegrees({0.0f, 0.0f, startAngle}));
  if (!_image) return;
  _image->fillAmount = 0.0f;
  _image->color = color;
  // The fill is a share of the full turn, so a zone 90 degrees wide ends at 0.25.
  engine::TweenFillAmount(*_image, widthAngle / 360.0f, kGrowDuration);
}

void SpeedZone::SetRingThickness(float thickness) {
  if (_image && thickness > 0.0f) _image->ringThickness = thickness;
}

}  // namespace game
