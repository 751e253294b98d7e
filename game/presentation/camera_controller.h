#pragma once
// CameraController: picks which virtual cameras film the race. Each listed
// camera is tagged with the moment it belongs to; selecting a status gives
// every camera of that status ACTIVE_VALUE and every other PASSIVE_VALUE, and
// the brain on the main camera blends to the winner (two cameras sharing the
// status tie, which the brain settles by its own rule).
//
// It follows the session on its own from Start: the start camera while the
// level-start screen is up, the car camera from the game start, the driver
// camera from the Driver stage (the crash), the lost camera when the game is
// lost, and the start camera again at the restart. A camera tagged None is
// never selected.
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/ref.h"
#include "engine/data/enum_names.h"
#include "engine/render/camera.h"
#include "game/core/singleton.h"

namespace game {

enum class CameraStatus { StartCamera = 0, CarCamera = 1, DriverCamera = 2, LostCamera = 3, None = 4 };

class CameraController final : public Singleton<CameraController> {
 public:
  static constexpr int ACTIVE_VALUE = 10;  // priority of the selected camera(s)
  static constexpr int PASSIVE_VALUE = 1;  // priority of every other listed camera

  // One listed camera and the moment it films.
  struct VirtualCamera {
    CameraStatus cameraStatus = CameraStatus::None;
    engine::Ref<engine::VirtualCamera> camera;
    void Reflect(engine::Reflector& r);
  };

  // --- Settings (content fields)
  std::vector<VirtualCamera> virtualCameras;  // several entries may share a status

  // --- Found at Start
  engine::Ref<engine::CameraBrain> brain;  // on the main camera
  engine::Ref<engine::Camera> MainCamera;

  // --- State
  CameraStatus CurrentStatus = CameraStatus::StartCamera;  // the last status set

  // --- Switching
  void SetCameraStatus(CameraStatus status);
  void SetFollowTarget(CameraStatus status,
                       engine::GameObject* target);  // every listed camera of that status
  void SetLookAtTarget(CameraStatus status, engine::GameObject* target);

  // --- Queries
  // Strictly inside the screen (the edge is outside; depth plays no part); false without a main camera.
  bool IsPositionInCameraField(const glm::vec3& worldPos) const;

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;  // the start camera, the main camera, the session's events
};

}  // namespace game

template <>
struct engine::EnumNames<game::CameraStatus> {
  static constexpr std::array names{std::pair{game::CameraStatus::StartCamera, "StartCamera"},
                                    std::pair{game::CameraStatus::CarCamera, "CarCamera"},
                                    std::pair{game::CameraStatus::DriverCamera, "DriverCamera"},
                                    std::pair{game::CameraStatus::LostCamera, "LostCamera"},
                                    std::pair{game::CameraStatus::None, "None"}};
};
