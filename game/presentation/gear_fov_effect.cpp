/*
 * Animates a camera's field of view on gear changes with two chained tweens: a kick to the zone's
 * value, whose completion starts the return to the normal view. Both carry the same id, so the
 * next gear change can stop whichever is running before it starts its own.
 */
#include "game/presentation/gear_fov_effect.h"

#include <string>

#include "engine/core/app_settings.h"
#include "engine/data/reflector.h"
#include "engine/tween/tweens.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

void GearFovEffect::Reflect(engine::Reflector& r) {
  r.Field("_successFov", _successFov);
  r.Field("_failFov", _failFov);
  r.Field("_restoreTime", _restoreTime);
  r.Field("_effectTime", _effectTime);
}

void GearFovEffect::Start() {
  _virtualCamera = GetComponent<engine::VirtualCamera>();
  if (VehicleController* car = VehicleController::Instance(world()))
    Listen(car->OnGearChanged, [this](int gear, Zone zone) { OnGearChanged(gear, zone); });
  // Read once, before any kick, so that every return aims at the authored view and not at a value
  // caught in mid-tween.
  if (_virtualCamera) normalFov = _virtualCamera->lens.fieldOfView;
}

void GearFovEffect::OnGearChanged(int, Zone zone) {
  // Without this, an older tween would keep writing the field of view against the new one, and its
  // completion could start a return in the middle of the new kick.
  engine::TweensOf(world()).KillTweensById(kTweenId, false);
  if (engine::AppSettingsOf(world()).reduceMotion) return;  // the player asked for a steady view
  switch (zone) {
    case Zone::Right:
      TweenFov(_successFov, _effectTime, true);
      break;
    case Zone::Wrong:
      TweenFov(_failFov, _effectTime, true);
      break;
    case Zone::Neutral:
      break;  // frozen where the killed tween left it
  }
}

void GearFovEffect::Restore() {
  TweenFov(normalFov, _restoreTime, false);
}

void GearFovEffect::TweenFov(float to, float duration, bool restoreAfter) {
  engine::VirtualCamera* camera = _virtualCamera.get();
  if (!camera) return;
  // The lambdas hold this Ref and test it on each call, since the tween may run after the camera
  // is gone.
  const engine::Ref<engine::VirtualCamera> lens = camera;
  engine::Tween tween = engine::TweenValue<float>(
      world(), [lens] { return lens ? lens->lens.fieldOfView : 0.0f; },
      [lens](float fov) {
        if (lens) lens->lens.fieldOfView = fov;
      },
      to, duration, camera, id());
  tween.SetId(std::string(kTweenId));
  if (restoreAfter) tween.OnComplete([this] { Restore(); });
}

}  // namespace game
