#pragma once
// TemplateTrigger: the base of the scene components that react to a named
// global action (HapticTrigger, FeedbackTrigger, ParticleTrigger).
//
// Before its first frame it binds its Trigger to the action of
// GlobalActionController named by `eventName` (an int action's value is
// dropped). A scene without the controller, an empty name or an unknown one
// binds nothing, silently: such a trigger is played only by direct calls
// (a scene event aimed at "Trigger"). The binding ends with the component, so
// a trigger that goes with its level leaves nothing on the scene-long action.
//
// Derived classes implement Trigger and, when they have fields of their own,
// call TemplateTrigger::Reflect first from theirs; one that needs its own
// Start calls TemplateTrigger::Start first.
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

class TemplateTrigger : public engine::Component {
 public:
  // --- Content
  std::string eventName;  // the global action that plays this trigger

  // --- Action
  virtual void Trigger() = 0;
  bool isBound() const { return _bound; }  // Start found the action

  // --- Scene-editor aids
  // The action names of the scene's controller, or {EventListener::kNoController}.
  std::vector<std::string> GetEvents() const;
  // The controller's action descriptions; empty without a controller.
  std::map<std::string, std::string, std::less<>> Descriptions() const;

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;  // eventName, method "Trigger"
  void Start() override;                        // binds to the action

 protected:
  TemplateTrigger() = default;

 private:
  bool _bound = false;
};

}  // namespace game
