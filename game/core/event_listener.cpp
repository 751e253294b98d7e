/*
 * Connects scene-configured events to named actions of the global controller. Start does the
 * binding once, choosing the int or the plain event by each entry's stored flag; Refresh is what
 * brings those flags in line with the actions beforehand.
 */
#include "game/core/event_listener.h"

#include "engine/data/reflector.h"
#include "game/core/global_action_controller.h"

namespace game {

void EventListener::Event::Reflect(engine::Reflector& r) {
  r.Field("eventName", eventName);
  r.Field("isIntEvent", isIntEvent);
  r.Field("_event", _event);
  r.Field("_eventInt", _eventInt);
}

std::vector<std::string> EventListener::GetEvents() const {
  // The names come from a static function, so the instance is needed only to tell whether this
  // scene has a controller.
  if (!GlobalActionController::Instance(world())) return {kNoController};
  return GlobalActionController::GetActionNames();
}

std::map<std::string, std::string, std::less<>> EventListener::Descriptions() const {
  if (!GlobalActionController::Instance(world())) return {};
  return GlobalActionController::Descriptions();
}

void EventListener::Refresh() {
  if (!GlobalActionController::Instance(world())) return;
  // Overwrites whatever flag was stored; without a controller the flags stay as they were.
  for (Event& entry : Events) entry.isIntEvent = GlobalActionController::IsActionInt(entry.eventName);
}

void EventListener::Start() {
  GlobalActionController* actions = GlobalActionController::Instance(world());
  if (!actions) return;
  for (const Event& entry : Events) {
    if (entry.isIntEvent)
      actions->ConnectEventToAction(entry._eventInt, entry.eventName);
    else
      actions->ConnectEventToAction(entry._event, entry.eventName);
  }
}

void EventListener::Reflect(engine::Reflector& r) {
  r.Field("Events", Events);
}

}  // namespace game
