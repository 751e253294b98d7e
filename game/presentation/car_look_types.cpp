/*
 * Enters the components for the car's particles, neon, wheels and haptics, along with the settings
 * switch, in the engine's type registry.
 */
#include "game/presentation/car_look_types.h"

#include "engine/core/type_registry.h"
#include "game/presentation/car_particle_controller.h"
#include "game/presentation/feedback_trigger.h"
#include "game/presentation/haptic_controller.h"
#include "game/presentation/haptic_trigger.h"
#include "game/presentation/neon_controller.h"
#include "game/presentation/wheel_rotator.h"
#include "game/presentation/wheel_visual.h"
#include "game/ui/settings_toggle.h"

namespace game {

void RegisterCarLookTypes() {
  engine::TypeRegistry& types = engine::Types();
  // Each string is independent of the C++ class name: renaming a class leaves its registered name
  // as it was until the literal is edited too, so anything that looks a type up by name depends on
  // the literal.
  types.RegisterComponent<CarParticleController>("CarParticleController");
  types.RegisterComponent<NeonController>("NeonController");
  types.RegisterComponent<WheelRotator>("WheelRotator");
  types.RegisterComponent<WheelVisual>("WheelVisual");
  types.RegisterComponent<HapticController>("HapticController");
  types.RegisterComponent<HapticTrigger>("HapticTrigger");
  types.RegisterComponent<FeedbackTrigger>("FeedbackTrigger");
  // The player's sound and haptics switches on the level-start screen.
  types.RegisterComponent<SettingsToggle>("SettingsToggle");
}

}  // namespace game
