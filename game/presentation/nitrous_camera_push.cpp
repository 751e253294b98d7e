/*
 * Adds an eased offset to a virtual camera's follow offset while the car's nitrous burns. Start
 * keeps the offset found there as the base, and Update moves _amount between 0 and 1 and rebuilds
 * the offset from that base, so nothing accumulates.
 */
#include "game/presentation/nitrous_camera_push.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/tween/easing.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

void NitrousCameraPush::Reflect(engine::Reflector& r) {
  r.Field("pushOffset", pushOffset);
  r.Field("pushSeconds", pushSeconds);
  r.Field("releaseSeconds", releaseSeconds);
}

void NitrousCameraPush::Start() {
  _camera = GetComponent<engine::VirtualCamera>();
  ENGINE_FAIL_IF(!_camera, *this, "CAMERA", "a NitrousCameraPush needs a VirtualCamera on its object");
  _baseOffset = _camera->body.followOffset;
}

void NitrousCameraPush::Update() {
  engine::VirtualCamera* camera = _camera.get();
  if (!camera) return;
  const VehicleController* car = VehicleController::Instance(world());
  const bool burning = car && car->IsNosActive();
  const float seconds = burning ? pushSeconds : releaseSeconds;
  // At pushSeconds 0.25 a frame of 0.05 s adds 0.2; a duration of zero or less jumps at once.
  const float step = seconds > 0.0f ? world().time.deltaTime() / seconds : 1.0f;
  const float before = _amount;
  _amount = std::clamp(_amount + (burning ? step : -step), 0.0f, 1.0f);
  // The frame that reaches 0 still writes, restoring the base exactly.
  if (_amount == before && _amount == 0.0f) return;
  camera->body.followOffset = _baseOffset + pushOffset * engine::Ease(engine::EaseKind::InOutSine, _amount);
}

}  // namespace game
