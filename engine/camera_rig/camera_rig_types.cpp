#include "engine/camera_rig/camera_rig_types.h"

namespace engine {

void RegisterCameraRigTypes() {}

}  // namespace engine
