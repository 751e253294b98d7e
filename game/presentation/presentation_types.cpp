#include "game/presentation/presentation_types.h"

#include "engine/core/type_registry.h"
#include "game/presentation/camera_controller.h"
#include "game/presentation/camera_pivot.h"
#include "game/presentation/camera_ratio_aligner.h"
#include "game/presentation/gear_fov_effect.h"
#include "game/presentation/vehicle_cam.h"

namespace game {

void RegisterPresentationTypes() {
  engine::TypeRegistry& types = engine::Types();
  types.RegisterComponent<CameraController>("CameraController");
  types.RegisterComponent<CameraPivot>("CameraPivot");
  types.RegisterComponent<GearFovEffect>("GearFovEffect");
  types.RegisterComponent<CameraRatioAligner>("CameraRatioAligner");
  types.RegisterComponent<VehicleCam>("VehicleCam");
}

}  // namespace game
