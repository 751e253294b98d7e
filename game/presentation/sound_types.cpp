/*
 * Registers only the motor, effect and countdown sound components, under the same content names
 * RegisterPresentationTypes gives them, so the two lists must agree.
 */
#include "game/presentation/sound_types.h"

#include "engine/core/type_registry.h"
#include "game/presentation/countdown_sound.h"
#include "game/presentation/motor_sound_controller.h"
#include "game/presentation/sound_controller.h"

namespace game {

void RegisterSoundTypes() {
  engine::TypeRegistry& types = engine::Types();
  types.RegisterComponent<MotorSoundController>("MotorSoundController");
  types.RegisterComponent<SoundController>("SoundController");
  types.RegisterComponent<CountdownSound>("CountdownSound");
}

}  // namespace game
