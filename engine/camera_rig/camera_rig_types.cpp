/*
 * Puts both camera components into the registry that Types() returns, each under a name equal to
 * its class name.
 */
#include "engine/camera_rig/camera_rig_types.h"

#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/type_registry.h"

namespace engine {

void RegisterCameraRigTypes() {
  TypeRegistry& types = Types();
  types.RegisterComponent<VirtualCamera>("VirtualCamera");
  types.RegisterComponent<CameraBrain>("CameraBrain");
}

}  // namespace engine
