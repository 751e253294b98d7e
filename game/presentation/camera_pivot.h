#pragma once
// CameraPivot: the one scene object the race's virtual cameras track. It is
// moved onto the car at the start and after every restart, onto the thrown
// driver's transform for the animated flight, and onto the ragdoll's spine
// once it is released (the driver calls ConnectToDriver at both moments).
//
// Only the position is copied, never the rotation, so the cameras do not spin
// with a tumbling body. A rigid body is copied in the physics step and the
// brain steps in the physics step with it; a transform is copied after the
// frame's LateUpdates and the brain chooses per camera.
#include "engine/camera_rig/camera_brain.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"
#include "game/core/driver_camera.h"
#include "game/core/singleton.h"

namespace game {

class CameraPivot final : public Singleton<CameraPivot>, public DriverCamera {
 public:
  // --- Targets (at most one is set)
  engine::Ref<engine::GameObject> target;     // copied every frame after LateUpdate
  engine::Ref<engine::Rigidbody> bodyTarget;  // copied every physics step

  // --- Connecting
  void ConnectToPlayer();  // the car's body
  void ConnectToDriver(bool body)
      override;  // the active driver: its spine (true) or its transform (false); no driver: nothing

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Awake() override;        // registers, and answers the driver as its DriverCamera
  void Start() override;        // finds the brain, follows restarts, connects to the car
  void FixedUpdate() override;  // copies bodyTarget
  void LateUpdate() override;   // copies target

 private:
  void SetBrainUpdate(engine::CameraUpdateMethod method);

  engine::Ref<engine::CameraBrain> _mainCamera;  // the brain on the main camera
};

}  // namespace game
