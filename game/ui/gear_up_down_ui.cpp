/*
 * Turns gear changes into a short animation of one of two arrows. SetActive adds the listeners on
 * the car and the game controller when shown and drops them when hidden. Each change is compared
 * with previousGear to pick the arrow, and RunEffect resets both arrows before it chains the
 * growing, the stay and the shrinking of the picked one.
 */
#include "game/ui/gear_up_down_ui.h"

#include "engine/data/reflector.h"
#include "engine/tween/tweens.h"
#include "game/core/game_controller.h"  // OnGameStarted of the element's controller
#include "game/vehicle/vehicle_controller.h"

namespace game {

void GearUpDownUI::Reflect(engine::Reflector& r) {
  UIElement::Reflect(r);
  r.Field("scaleUpDuration", scaleUpDuration);
  r.Field("scaleDownDuration", scaleDownDuration);
  r.Field("stayDuration", stayDuration);
  r.Field("gearUpImage", gearUpImage);
  r.Field("gearDownImage", gearDownImage);
  r.Method("GearUp", &GearUpDownUI::GearUp);
  r.Method("GearDown", &GearUpDownUI::GearDown);
}

void GearUpDownUI::Initialize() {
  UIElement::Initialize();
  // Without an up arrow the scale stays at its default of 1, and the down arrow uses that.
  if (gearUpImage) _originalScale = gearUpImage->transform().localScale();
}

void GearUpDownUI::SetActive(bool activate) {
  UIElement::SetActive(activate);
  // Showing twice must not listen twice.
  if (_vehicleController && _gearListener != 0) _vehicleController->OnGearChanged.Remove(_gearListener);
  if (GameController && _startListener != 0) GameController->OnGameStarted.Remove(_startListener);
  // Zero stands for no listener, so the next call does not remove the same id again.
  _gearListener = _startListener = 0;
  if (!activate) return;
  _vehicleController = VehicleController::Request(world());
  if (_vehicleController)
    _gearListener =
        Listen(_vehicleController->OnGearChanged, [this](int gear, Zone zone) { OnGearChanged(gear, zone); });
  // The HUD stays shown from run to run: each run's launch must point up, whatever gear the last one ended
  // in.
  if (GameController) _startListener = Listen(GameController->OnGameStarted, [this] { previousGear = -1; });
  previousGear = -1;
}

void GearUpDownUI::OnGearChanged(int gearIndex, Zone) {
  // After gear 2, gear 3 points up and gear 1 points down; a repeated index counts as up. With
  // previousGear at -1, an index of 0 or more points up.
  if (gearIndex < previousGear)
    GearDown();
  else
    GearUp();
  previousGear = gearIndex;
}

void GearUpDownUI::GearUp() {
  if (gearUpImage) RunEffect(*gearUpImage);
}

void GearUpDownUI::GearDown() {
  if (gearDownImage) RunEffect(*gearDownImage);
}

void GearUpDownUI::RestoreImage(engine::Image& image) {
  image.gameObject().SetActive(false);
  image.transform().SetLocalScale(_originalScale);
}

void GearUpDownUI::RunEffect(engine::Image& image) {
  engine::TweenSystem& tweens = engine::TweensOf(world());
  for (const engine::Ref<engine::Image>& arrow : {gearUpImage, gearDownImage}) {
    if (!arrow) continue;
    // Killed before the scale is reset, since a tween left running would go on writing the scale.
    // Both arrows are cleared because the earlier change may have used the other one.
    tweens.KillTweensOf(&arrow->transform());
    RestoreImage(*arrow);
  }
  image.gameObject().SetActive(true);
  engine::Transform& t = image.transform();
  t.SetLocalScale(glm::vec3(0.0f));
  // The arrows normally live under this element; the refs keep a callback from reaching either once gone.
  const engine::Ref<engine::Image> arrow = &image;
  const engine::Ref<GearUpDownUI> self = this;
  // With the default timings the arrow is full size at 0.5 seconds, starts to shrink at 1.5 and is
  // hidden at 2.0; the stay is simply the delay of the second tween.
  engine::TweenScale(t, _originalScale, scaleUpDuration).OnComplete([self, arrow] {
    if (!self || !arrow) return;
    engine::TweenScale(arrow->transform(), glm::vec3(0.0f), self->scaleDownDuration)
        .SetDelay(self->stayDuration)
        .OnComplete([self, arrow] {
          // The arrow has shrunk to 0 here; this hides it and gives it back its full scale.
          if (self && arrow) self->RestoreImage(*arrow);
        });
  });
}

}  // namespace game
