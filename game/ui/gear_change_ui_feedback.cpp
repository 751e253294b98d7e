/*
 * Flashes the object's image when the car reports a gear change. Start subscribes to the car and
 * stores the image's scale, colour and alpha; the handler tints the image, swells and fades it,
 * and the completions put the stored look back.
 */
#include "game/ui/gear_change_ui_feedback.h"

#include "engine/data/reflector.h"
#include "engine/tween/tweens.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

void GearChangeUIFeedback::Reflect(engine::Reflector& r) {
  r.Field("wrongColor", wrongColor);
  r.Field("rightColor", rightColor);
  r.Field("effectDuration", effectDuration);
  r.Field("scale", scale);
  r.Field("restoreDuration", restoreDuration);
}

void GearChangeUIFeedback::Start() {
  _image = GetComponent<engine::Image>();
  initialScale = transform().localScale();
  if (VehicleController* car = VehicleController::Instance(world()))
    Listen(car->OnGearChanged, [this](int gear, Zone zone) { OnGearChanged(gear, zone); });
  ENGINE_FAIL_IF(!_image, *this, "UI", "a GearChangeUIFeedback needs an Image on its object");
  originalAlpha = _image->alpha();
  neutralColor = _image->color;
  neutralColor.a = 0.0f;
}

void GearChangeUIFeedback::OnGearChanged(int, Zone zone) {
  // Start subscribes before it checks for the image, hence this test.
  if (!_image) return;
  engine::Image& image = *_image;
  // Finishes the fades of an earlier flash; a swell still running on the transform carries on.
  engine::TweensOf(world()).CompleteTweensOf(&image, true);
  // Tested after the earlier fades are finished, so a Neutral change still ends a running flash.
  if (zone == Zone::Neutral) return;
  image.color = zone == Zone::Wrong ? wrongColor : rightColor;
  engine::Transform& t = transform();
  engine::TweenScale(t, glm::vec3(scale), effectDuration).OnComplete([&t, this] {
    t.SetLocalScale(initialScale);
  });
  engine::TweenAlpha(image, 0.0f, effectDuration).OnComplete([&image, this] {
    // The fade out has ended at alpha 0 and neutralColor has alpha 0 too, so the change of colour
    // is not seen.
    image.color = neutralColor;
    engine::TweenAlpha(image, originalAlpha, restoreDuration);
  });
}

}  // namespace game
