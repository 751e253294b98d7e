#include "engine/engine_types.h"

#include "engine/animation/animation_types.h"
#include "engine/audio/audio_types.h"
#include "engine/camera_rig/camera_rig_types.h"
#include "engine/core/type_registry.h"
#include "engine/data/probes.h"
#include "engine/fx/fx_types.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/render/world_text_types.h"
#include "engine/ui/ui_types.h"

namespace engine {

void RegisterEngineTypes() {
  TypeRegistry& types = Types();
  types.RegisterComponent<LifecycleProbe>("LifecycleProbe");
  types.RegisterComponent<RoutineProbe>("RoutineProbe");
  types.RegisterComponent<FieldProbe>("FieldProbe");
  RegisterAnimationTypes();
  RegisterPhysicsTypes();
  RegisterRenderTypes();
  RegisterWorldTextTypes();
  RegisterUiTypes();
  RegisterCameraRigTypes();
  RegisterAudioTypes();
  RegisterFxTypes();
}

}  // namespace engine
