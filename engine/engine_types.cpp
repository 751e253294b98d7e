/*
 * Fans one call out to nine module registrars, data first and fx last. It keeps no state of its
 * own, so a repeated call is only as harmless as the registrars it runs.
 */
#include "engine/engine_types.h"

#include "engine/animation/animation_types.h"
#include "engine/audio/audio_types.h"
#include "engine/camera_rig/camera_rig_types.h"
#include "engine/data/data_types.h"
#include "engine/fx/fx_types.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/tween/tween_types.h"
#include "engine/ui/ui_types.h"

namespace engine {

// One registration per module that has component types, in layer order.
void RegisterEngineTypes() {
  RegisterDataTypes();
  RegisterAnimationTypes();
  RegisterPhysicsTypes();
  RegisterTweenTypes();
  RegisterAudioTypes();
  RegisterRenderTypes();
  RegisterUiTypes();
  RegisterCameraRigTypes();
  RegisterFxTypes();
}

}  // namespace engine
