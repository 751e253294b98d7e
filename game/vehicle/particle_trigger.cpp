#include "game/vehicle/particle_trigger.h"

#include "engine/data/reflector.h"
#include "game/core/global_action_controller.h"

namespace game {

void ParticleTrigger::Reflect(engine::Reflector& r) {
  r.Field("eventName", eventName);
  r.Method("Trigger", &ParticleTrigger::Trigger);
}

void ParticleTrigger::Start() {
  GlobalActionController* actions = GlobalActionController::Instance(world());
  if (!actions) return;
  if (TarvoCallback* action = actions->FindAction(eventName))
    Listen(*action, [this] { Trigger(); });
  else if (TarvoCallbackInt* intAction = actions->FindIntAction(eventName))
    Listen(*intAction, [this](int) { Trigger(); });
}

void ParticleTrigger::Trigger() { ++_triggerCount; }

}  // namespace game
