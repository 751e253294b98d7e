#pragma once
// GearFovEffect: kicks the field of view of the virtual camera on its own
// object at every gear change — towards `_successFov` after a right shift,
// `_failFov` after a wrong one — and then eases it back to `normalFov`. A new
// shift interrupts a running kick or return and starts from the current
// value; a neutral shift only stops it, so the view holds where it was until
// the next right or wrong shift.
#include <string_view>

#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/zone.h"

namespace game {

class GearFovEffect final : public engine::Component {
 public:
  static constexpr std::string_view kTweenId =
      "fov_tween";  // every kick and return, for killing them together

  // --- Settings (content fields)
  float _successFov = 60.0f;  // degrees, vertical: reached after a right shift
  float _failFov = 30.0f;     // degrees, vertical: reached after a wrong shift
  float _restoreTime = 1.0f;  // seconds back to normalFov
  float _effectTime = 0.5f;   // seconds to reach the kick

  // --- State
  float normalFov = 0.0f;  // degrees: the lens's field of view before the first frame

  // --- Events (a listener of the vehicle)
  void OnGearChanged(int gear, Zone zone);

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;  // finds the camera, subscribes, reads normalFov

 private:
  void TweenFov(float to, float duration, bool restoreAfter);
  void Restore();

  engine::Ref<engine::VirtualCamera> _virtualCamera;
};

}  // namespace game
