/*
 * Copies the active driver's z onto this object while a game runs. ragdollActive decides which
 * callback writes: the frame pass reads the driver's root, the physics pass its body.
 */
#include "game/driver/driver_follower.h"

#include "engine/core/world.h"
#include "game/driver/driver_controller.h"

namespace game {

void DriverFollower::Start() {
  _gameController = GameController::Instance(world());
  _gameManager = GameManager::Instance(world());
}

bool DriverFollower::IsFollowing() const {
  return _gameController && _gameController->IsGameStarted() && _gameManager &&
         _gameManager->ActiveStage() != RaceStage::Finished;
}

void DriverFollower::FollowZ(float z) {
  glm::vec3 position = transform().position();
  position.z = z;
  transform().SetPosition(position);
}

void DriverFollower::FixedUpdate() {
  if (!IsFollowing()) return;
  const DriverController* driver = DriverController::ActiveDriver(world());
  // Once the ragdoll is active, FlightStep no longer moves the driver's root, so the body's z is
  // the one that advances.
  if (driver && driver->ragdollActive() && driver->Body()) FollowZ(driver->Body()->transform().position().z);
}

void DriverFollower::LateUpdate() {
  if (!IsFollowing()) return;
  const DriverController* driver = DriverController::ActiveDriver(world());
  if (driver && !driver->ragdollActive()) FollowZ(driver->transform().position().z);
}

}  // namespace game
