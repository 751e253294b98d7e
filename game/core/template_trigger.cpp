/*
 * Binds Trigger to the global action named in the content, and answers which names and
 * descriptions the scene's controller offers.
 */
#include "game/core/template_trigger.h"

#include "engine/data/reflector.h"
#include "game/core/event_listener.h"
#include "game/core/global_action_controller.h"

namespace game {

void TemplateTrigger::Reflect(engine::Reflector& r) {
  r.Field("eventName", eventName);
  r.Method("Trigger", &TemplateTrigger::Trigger);
}

void TemplateTrigger::Start() {
  if (eventName.empty()) return;
  GlobalActionController* actions = GlobalActionController::Instance(world());
  if (!actions) return;
  // The plain action is tried first; an int action is looked up only when no plain one has the
  // name.
  if (TarvoCallback* action = actions->FindAction(eventName)) {
    Listen(*action, [this] { Trigger(); });
    _bound = true;
  } else if (TarvoCallbackInt* intAction = actions->FindIntAction(eventName)) {
    Listen(*intAction, [this](int) { Trigger(); });
    _bound = true;
  }
}

std::vector<std::string> TemplateTrigger::GetEvents() const {
  // The controller is only tested for presence; the names come from a static call.
  if (!GlobalActionController::Instance(world())) return {EventListener::kNoController};
  return GlobalActionController::GetActionNames();
}

std::map<std::string, std::string, std::less<>> TemplateTrigger::Descriptions() const {
  if (!GlobalActionController::Instance(world())) return {};
  return GlobalActionController::Descriptions();
}

}  // namespace game
