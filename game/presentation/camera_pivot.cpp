/*
 * Moves one object onto whatever the cameras should track. The Connect methods choose the source,
 * and the choice also fixes which callback copies the position and when the camera brain steps.
 * Setting one target clears the other, so FixedUpdate and LateUpdate do not both move the pivot.
 */
#include "game/presentation/camera_pivot.h"

#include "engine/data/reflector.h"
#include "engine/render/camera.h"
#include "game/core/game_controller.h"
#include "game/driver/driver_controller.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

void CameraPivot::Reflect(engine::Reflector& r) {
  r.Field("target", target);
  r.Field("bodyTarget", bodyTarget);
}

void CameraPivot::Awake() {
  Singleton::Awake();
  // Runs after the base Awake and only for the instance Request returns, so a second pivot does
  // not register itself as the driver's camera.
  if (Singleton::Request(world()) == this) Register(world(), id());
}

void CameraPivot::Start() {
  // Found before ConnectToPlayer, because SetBrainUpdate has no effect without a brain.
  if (engine::Camera* main = engine::Camera::Main(world()))
    _mainCamera = main->GetComponent<engine::CameraBrain>();
  if (GameController* session = GameController::Instance(world()))
    Listen(session->OnGameRestarted, [this] { ConnectToPlayer(); });
  ConnectToPlayer();
}

void CameraPivot::ConnectToPlayer() {
  target = nullptr;
  const VehicleController* car = VehicleController::Instance(world());
  // Without a car both targets are empty and the pivot stays where it is.
  bodyTarget = car ? car->GetComponent<engine::Rigidbody>() : nullptr;
  SetBrainUpdate(engine::CameraUpdateMethod::FixedUpdate);
}

void CameraPivot::ConnectToDriver(bool body) {
  DriverController* driver = DriverController::ActiveDriver(world());
  // Leaves the earlier target and brain timing in place.
  if (!driver) return;
  if (body) {
    bodyTarget = driver->spine;
    target = nullptr;
    // The brain must step with the physics copy, or the cameras would sample the pivot out of time
    // with its moves and the picture could judder.
    SetBrainUpdate(engine::CameraUpdateMethod::FixedUpdate);
  } else {
    target = &driver->gameObject();
    bodyTarget = nullptr;
    SetBrainUpdate(engine::CameraUpdateMethod::SmartUpdate);
  }
}

void CameraPivot::FixedUpdate() {
  if (const engine::Rigidbody* body = bodyTarget.get()) transform().SetPosition(body->position());
}

void CameraPivot::LateUpdate() {
  if (const engine::GameObject* followed = target.get())
    transform().SetPosition(followed->transform().position());
}

void CameraPivot::SetBrainUpdate(engine::CameraUpdateMethod method) {
  if (engine::CameraBrain* brain = _mainCamera.get()) brain->updateMethod = method;
}

}  // namespace game
