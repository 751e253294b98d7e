#pragma once
// GearUpDownUI: the arrow that pops on every gear change while the HUD shows
// it — up for the launch and every shift up, down when the car fell back a
// gear. An arrow grows from nothing, stays, then shrinks away; a new change
// cuts the running one off at once, so one arrow shows at a time.
//
// It listens to the car only while shown, and every showing and every game
// start forget the last gear (previousGear = -1), so the first change after
// them points up.
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/core/zone.h"
#include "game/ui/ui_element.h"

namespace game {

class VehicleController;

class GearUpDownUI final : public UIElement {
 public:
  // --- Timing (content fields)
  float scaleUpDuration = 0.5f;    // seconds for an arrow to grow from nothing
  float scaleDownDuration = 0.5f;  // seconds for it to shrink away
  float stayDuration = 1.0f;       // seconds it stays at full size

  // --- Arrows (content fields)
  engine::Ref<engine::Image> gearUpImage;
  engine::Ref<engine::Image> gearDownImage;

  // --- State
  int previousGear = -1;  // gear index of the previous change since showing

  // --- Effects
  void OnGearChanged(int gearIndex, Zone zone);  // the zone is not used
  void GearUp();
  void GearDown();
  void RunEffect(engine::Image& image);
  void RestoreImage(engine::Image& image);  // hidden, at its original scale

  // --- Protocol
  void Initialize() override;              // base steps, then keeps the up arrow's scale for both arrows
  void SetActive(bool activate) override;  // listens to the car while shown
  void Reflect(engine::Reflector& r) override;

 private:
  glm::vec3 _originalScale{1.0f};
  engine::ListenerId _gearListener = 0;
  engine::Ref<VehicleController> _vehicleController;  // the car listened to while shown
  engine::ListenerId _startListener = 0;              // on the game controller's OnGameStarted while shown
};

}  // namespace game
