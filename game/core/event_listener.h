#pragma once
// EventListener: binds named global actions to scene-configured events, so a
// scene can react to "OnGameLost" or "OnMoneyChanged" without code.
//
// Each entry names an action and says whether it passes an int; before its
// first frame the listener connects every entry to the scene's
// GlobalActionController (found once and shared by all listeners through the
// world). Without a controller nothing is bound and nothing is reported. An
// entry whose isIntEvent does not match the action's kind binds nothing.
// Bindings are never removed: they live as long as the actions.
//
// In content:
//   {"type": "EventListener", "Events": [
//     {"eventName": "OnGameLost", "_event": [{"target": "EndScreen", "method": "Show"}]},
//     {"eventName": "OnMoneyChanged", "isIntEvent": true,
//      "_eventInt": [{"target": "Hud/Money", "method": "SetValue"}]}]}
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/data/scene_event.h"
#include "game/core/scene_event_int.h"

namespace game {

class EventListener final : public engine::Component {
 public:
  // One binding of an action to scene-configured calls.
  struct Event {
    std::string eventName;      // the action, exact and case-sensitive
    bool isIntEvent = false;    // the action passes an int: _eventInt is used, else _event
    engine::SceneEvent _event;  // invoked when a no-argument action fires
    SceneEventInt _eventInt;    // invoked with the value when an int action fires

    void Reflect(engine::Reflector& r);
  };

  // The text GetEvents gives when the scene has no global controller.
  static constexpr const char* kNoController = "No GlobalEventsController found";

  // --- Content
  std::vector<Event> Events;  // bound in order

  // --- Tools (inspector and content checks)
  std::vector<std::string> GetEvents() const;  // the action names, or {kNoController}
  // The controller's action descriptions; empty without a controller.
  std::map<std::string, std::string, std::less<>> Descriptions() const;
  // Sets every entry's isIntEvent from the action's kind; at run time the stored flag is used as is.
  void Refresh();

  // --- Lifecycle
  void Start() override;  // binds every entry
  void Reflect(engine::Reflector& r) override;
};

}  // namespace game
