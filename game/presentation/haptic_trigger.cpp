/*
 * Forwards a fired global action to the haptic controller as one preset; the base Start must still
 * run, because the override replaces it.
 */
#include "game/presentation/haptic_trigger.h"

#include "engine/data/reflector.h"

namespace game {

void HapticTrigger::Reflect(engine::Reflector& r) {
  TemplateTrigger::Reflect(r);
  r.Field("presetType", presetType);
}

void HapticTrigger::Start() {
  TemplateTrigger::Start();
  _hapticController = HapticController::Request(world());
}

void HapticTrigger::Trigger() {
  if (_hapticController) _hapticController->Haptic(presetType);
}

}  // namespace game
