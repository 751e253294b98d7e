/*
 * Eases the camera towards a pose computed afresh each frame. Target picks the subject, the thrown
 * driver before the car; Start jumps to that pose, and LateUpdate closes part of the gap in
 * position and look-at point.
 */
#include "game/presentation/race_camera.h"

#include <cmath>

#include "engine/data/reflector.h"
#include "game/driver/driver_controller.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

void RaceCamera::Reflect(engine::Reflector& r) {
  r.Field("carOffset", carOffset);
  r.Field("carLookAhead", carLookAhead);
  r.Field("driverOffset", driverOffset);
  r.Field("driverLookAhead", driverLookAhead);
  r.Field("damping", damping);
}

bool RaceCamera::Target(glm::vec3& position, glm::vec3& lookAt) const {
  const DriverController* driver = DriverController::ActiveDriver(world());
  if (driver && driver->isThrown() && driver->Body()) {
    // Only the distance along the strip matters: keep the camera level with the road, not the bouncing body.
    const glm::vec3 body = driver->Body()->position();
    // Sideways drift is dropped and height followed at 85 percent, never below 0: a body at (2, 4,
    // 50) gives the anchor (0, 3.4, 50).
    const glm::vec3 anchor{0.0f, std::max(0.0f, body.y * 0.85f), body.z};
    position = anchor + driverOffset;
    lookAt = anchor + driverLookAhead;
    return true;
  }
  const VehicleController* car = VehicleController::Instance(world());
  if (!car) return false;
  const glm::vec3 at = car->transform().position();
  position = at + carOffset;
  lookAt = at + carLookAhead;
  return true;
}

void RaceCamera::Start() {
  glm::vec3 position, lookAt;
  if (!Target(position, lookAt)) return;
  transform().SetPosition(position);
  _lookAt = lookAt;
  transform().LookAt(_lookAt);
}

void RaceCamera::LateUpdate() {
  glm::vec3 position, lookAt;
  if (!Target(position, lookAt)) return;
  // The exponential makes the catch-up independent of frame rate: damping 6 over 1/60 s closes
  // about 9.5 percent of the gap, and a zero time step moves nothing.
  const float t = 1.0f - std::exp(-damping * world().time.deltaTime());
  transform().SetPosition(glm::mix(transform().position(), position, t));
  _lookAt = glm::mix(_lookAt, lookAt, t);
  transform().LookAt(_lookAt);
}

}  // namespace game
