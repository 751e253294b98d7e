/*
 * Ties each toolkit component class to the name that content uses for it. All the work is one
 * function that fills the engine's shared type registry, one line per class, grouped by purpose.
 * The names are plain strings, independent of the C++ identifiers, so renaming a class leaves
 * existing scenes alone while changing a string does not.
 */
#include "game/toolkit/toolkit_types.h"

#include "engine/core/type_registry.h"
#include "game/toolkit/animator_move_sync.h"
#include "game/toolkit/animator_setter.h"
#include "game/toolkit/billboard.h"
#include "game/toolkit/chronometer.h"
#include "game/toolkit/collider_checker.h"
#include "game/toolkit/collision_events.h"
#include "game/toolkit/delayed_call.h"
#include "game/toolkit/destroy_by_build.h"
#include "game/toolkit/dynamic_obstacle.h"
#include "game/toolkit/finger_simulator.h"
#include "game/toolkit/grid2d.h"
#include "game/toolkit/grid3d.h"
#include "game/toolkit/guid_generator.h"
#include "game/toolkit/hollow_box.h"
#include "game/toolkit/key_event.h"
#include "game/toolkit/locomotion_runner_controller.h"
#include "game/toolkit/multi_command_per_frame.h"
#include "game/toolkit/object_initializer.h"
#include "game/toolkit/object_spawner_tool.h"
#include "game/toolkit/operator_gate.h"
#include "game/toolkit/photographer.h"
#include "game/toolkit/pool_controller.h"
#include "game/toolkit/postprocessing_blur.h"
#include "game/toolkit/random_pool.h"
#include "game/toolkit/rotate_around.h"
#include "game/toolkit/scale_up_effect.h"
#include "game/toolkit/scene_loader.h"
#include "game/toolkit/simple_runner_controller.h"
#include "game/toolkit/target_follower.h"
#include "game/toolkit/text_swipe_controller.h"
#include "game/toolkit/touch_switcher.h"
#include "game/toolkit/transparent_background_shooter.h"
#include "game/toolkit/trigger_events.h"

namespace game {

// A new component needs its header included above and a line in the fitting group; the compiler
// notices neither a forgotten line nor a misspelt string. TickingComponent has no line because its
// pure virtual functions keep it from being instantiated; only concrete classes can be listed.
void RegisterToolkitTypes() {
  // Held by reference, so the entries land in the shared registry and outlast this call.
  engine::TypeRegistry& types = engine::Types();
  // Trigger and collision events
  types.RegisterComponent<TriggerEvents>("TriggerEvents");
  types.RegisterComponent<CollisionEvents>("CollisionEvents");
  types.RegisterComponent<OperatorGate>("OperatorGate");
  types.RegisterComponent<ColliderChecker>("ColliderChecker");
  types.RegisterComponent<KeyEvent>("KeyEvent");
  // Spatial layout and spawning
  types.RegisterComponent<Grid3D>("Grid3D");
  types.RegisterComponent<Grid2D>("Grid2D");
  types.RegisterComponent<RandomPool>("RandomPool");
  types.RegisterComponent<DynamicObstacle>("DynamicObstacle");
  types.RegisterComponent<PoolController>("PoolController");
  // The layout tool searches a scene's components for this exact string when it writes the wall,
  // ground and ceiling references, so the two have to change together.
  types.RegisterComponent<HollowBox>("HollowBox");
  // The layout tool finds these by C++ class in the loaded world, so it does not repeat the
  // string.
  types.RegisterComponent<ObjectSpawnerEditorTool>("ObjectSpawnerEditorTool");
  types.RegisterComponent<ObjectInitializer>("ObjectInitializer");
  // Motion and timing helpers
  types.RegisterComponent<RotateAround>("RotateAround");
  types.RegisterComponent<TargetFollower>("TargetFollower");
  types.RegisterComponent<ScaleUpEffect>("ScaleUpEffect");
  types.RegisterComponent<Billboard>("Billboard");
  types.RegisterComponent<AnimatorMoveSync>("AnimatorMoveSync");
  types.RegisterComponent<AnimatorSetter>("AnimatorSetter");
  types.RegisterComponent<DelayedCall>("DelayedCall");
  types.RegisterComponent<MultiCommandPerFrame>("MultiCommandPerFrame");
  types.RegisterComponent<Chronometer>("Chronometer");
  types.RegisterComponent<SceneLoader>("SceneLoader");
  // These three are registered without any build condition, so a scene can name them whichever
  // build loads it.
  types.RegisterComponent<DestroyOnDebug>("DestroyOnDebug");
  types.RegisterComponent<DestroyOnAndroid>("DestroyOnAndroid");
  types.RegisterComponent<DestroyOnRelease>("DestroyOnRelease");
  // Capture tools, identity and markers
  types.RegisterComponent<PostprocessingBlur>("PostprocessingBlur");
  // Placing this on a camera's object in a scene is enough to start a recording: its Awake makes
  // the folder and joins the player loop, and the game quits at the end.
  types.RegisterComponent<TransparentBackgroundShooter>("TransparentBackgroundShooter");
  types.RegisterComponent<GUIDGenerator>("GUIDGenerator");
  types.RegisterComponent<Photographer>("Photographer");
  // Touch helpers
  types.RegisterComponent<TouchSwitcher>("TouchSwitcher");
  types.RegisterComponent<FingerSimulator>("FingerSimulator");
  types.RegisterComponent<TextSwipeController>("TextSwipeController");
  // Runner controllers
  types.RegisterComponent<SimpleRunnerController>("SimpleRunnerController");
  types.RegisterComponent<LocomotionRunnerController>("LocomotionRunnerController");
}

}  // namespace game
