/*
 * Ties the presentation component classes to the names content uses for them, in one pass over the
 * engine's type registry.
 */
#include "game/presentation/presentation_types.h"

#include "engine/core/type_registry.h"
#include "game/presentation/camera_controller.h"
#include "game/presentation/camera_pivot.h"
#include "game/presentation/camera_ratio_aligner.h"
#include "game/presentation/car_particle_controller.h"
#include "game/presentation/countdown_sound.h"
#include "game/presentation/crash_slow_motion.h"
#include "game/presentation/feedback_trigger.h"
#include "game/presentation/gear_fov_effect.h"
#include "game/presentation/haptic_controller.h"
#include "game/presentation/haptic_trigger.h"
#include "game/presentation/impact_sound.h"
#include "game/presentation/motor_sound_controller.h"
#include "game/presentation/music_controller.h"
#include "game/presentation/neon_controller.h"
#include "game/presentation/new_best_celebration.h"
#include "game/presentation/nitrous_camera_push.h"
#include "game/presentation/sound_controller.h"
#include "game/presentation/vehicle_cam.h"
#include "game/presentation/wheel_rotator.h"
#include "game/presentation/wheel_visual.h"

namespace game {

void RegisterPresentationTypes() {
  engine::TypeRegistry& types = engine::Types();
  // The string, not the class name, is what content refers to: renaming the class alone leaves
  // content valid, while changing the string breaks content that uses it.
  types.RegisterComponent<CameraController>("CameraController");
  types.RegisterComponent<CameraPivot>("CameraPivot");
  types.RegisterComponent<GearFovEffect>("GearFovEffect");
  // This one expects a VirtualCamera on the same object and reports a failure at Start without it.
  types.RegisterComponent<NitrousCameraPush>("NitrousCameraPush");
  types.RegisterComponent<CameraRatioAligner>("CameraRatioAligner");
  // A marker without behaviour; registering it is what lets content place it.
  types.RegisterComponent<VehicleCam>("VehicleCam");
  // The two sound controllers and CountdownSound are also registered in RegisterSoundTypes, so a
  // changed name has to be changed there too.
  types.RegisterComponent<MotorSoundController>("MotorSoundController");
  types.RegisterComponent<SoundController>("SoundController");
  types.RegisterComponent<CountdownSound>("CountdownSound");
  // The slow-motion beat at the crash.
  types.RegisterComponent<CrashSlowMotion>("CrashSlowMotion");
  types.RegisterComponent<CarParticleController>("CarParticleController");
  types.RegisterComponent<NeonController>("NeonController");
  // WheelRotator turns its object by the distance moved, WheelVisual copies a physics wheel's
  // pose. Both write their own object's rotation, so a wheel takes one or the other.
  types.RegisterComponent<WheelRotator>("WheelRotator");
  types.RegisterComponent<WheelVisual>("WheelVisual");
  types.RegisterComponent<HapticController>("HapticController");
  types.RegisterComponent<HapticTrigger>("HapticTrigger");
  types.RegisterComponent<FeedbackTrigger>("FeedbackTrigger");
  types.RegisterComponent<MusicController>("MusicController");
  // The thud of the thrown driver on every bounce.
  types.RegisterComponent<ImpactSound>("ImpactSound");
  // The moment a throw passes the best distance.
  types.RegisterComponent<NewBestCelebration>("NewBestCelebration");
}

}  // namespace game
