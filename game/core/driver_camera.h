#pragma once
// DriverCamera: what the thrown driver asks of the camera that follows it.
// The driver lies below the cameras, so it reaches the scene's one follow
// camera through this interface: the camera registers itself in its Awake
// and the driver calls ConnectToDriver when the body is thrown and when the
// ragdoll is released.
#include "engine/core/world.h"

namespace game {

class DriverCamera {
 public:
  // --- Following
  virtual void ConnectToDriver(bool body) = 0;  // the driver's spine (true) or its transform (false)

  // --- Registry
  static DriverCamera* Request(engine::World& world);  // the registered camera, or nullptr once it is gone

 protected:
  ~DriverCamera() = default;
  static void Register(engine::World& world, engine::ObjectId camera);  // the component that implements this
};

}  // namespace game
