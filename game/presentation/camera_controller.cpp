/*
 * Switches between virtual cameras by rewriting their priorities. Start applies the opening
 * status, then subscribes to the session and the race stages, and those events call
 * SetCameraStatus from then on. The target setters and the screen query stand apart from the
 * switching and can be called for a status that is not selected.
 */
#include "game/presentation/camera_controller.h"

#include "engine/data/reflector.h"
#include "engine/render/screen.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"

namespace game {

void CameraController::VirtualCamera::Reflect(engine::Reflector& r) {
  r.Field("cameraStatus", cameraStatus);
  r.Field("camera", camera);
}

void CameraController::Reflect(engine::Reflector& r) {
  r.Field("virtualCameras", virtualCameras);
}

void CameraController::Start() {
  CurrentStatus = CameraStatus::StartCamera;
  // Applied before the lookups below, so the priorities are set even when there is no main camera,
  // session or manager.
  SetCameraStatus(CameraStatus::StartCamera);
  if (engine::Camera* main = engine::Camera::Main(world())) {
    MainCamera = main;
    brain = main->GetComponent<engine::CameraBrain>();
  }
  if (GameController* session = GameController::Instance(world())) {
    Listen(session->OnGameStarted, [this] { SetCameraStatus(CameraStatus::CarCamera); });
    Listen(session->OnGameLost, [this] { SetCameraStatus(CameraStatus::LostCamera); });
    Listen(session->OnGameRestarted, [this] { SetCameraStatus(CameraStatus::StartCamera); });
  }
  if (GameManager* manager = GameManager::Instance(world())) {
    // The stage's value is the status's: Driver is DriverCamera.
    Listen(manager->OnRaceStatusChanged, [this](RaceStage stage) {
      // Other stages are ignored, which keeps the car camera chosen at the game start. The cast
      // relies on both enums giving the driver the same value, so renumbering either one would
      // select the wrong camera.
      if (stage == RaceStage::Driver) SetCameraStatus(static_cast<CameraStatus>(stage));
    });
  }
}

void CameraController::SetCameraStatus(CameraStatus status) {
  // Every entry is rewritten on each call, so the previous winner drops back without being
  // remembered. A status that no entry carries leaves all the listed cameras at PASSIVE_VALUE.
  for (const VirtualCamera& entry : virtualCameras)
    if (entry.camera) entry.camera->priority = entry.cameraStatus == status ? ACTIVE_VALUE : PASSIVE_VALUE;
  CurrentStatus = status;
}

void CameraController::SetFollowTarget(CameraStatus status, engine::GameObject* target) {
  for (const VirtualCamera& entry : virtualCameras)
    if (entry.camera && entry.cameraStatus == status) entry.camera->follow = target;
}

void CameraController::SetLookAtTarget(CameraStatus status, engine::GameObject* target) {
  for (const VirtualCamera& entry : virtualCameras)
    if (entry.camera && entry.cameraStatus == status) entry.camera->lookAt = target;
}

bool CameraController::IsPositionInCameraField(const glm::vec3& worldPos) const {
  const engine::Camera* camera = MainCamera.get();
  if (!camera) return false;
  const glm::vec3 screen = camera->WorldToScreenPoint(worldPos);
  const engine::Screen& size = engine::ScreenOf(world());
  // On a screen 1920 wide, x = 1919.5 passes while 0 and 1920 fail.
  return screen.x > 0.0f && screen.x < static_cast<float>(size.width) && screen.y > 0.0f &&
         screen.y < static_cast<float>(size.height);
}

}  // namespace game
