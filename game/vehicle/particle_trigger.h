#pragma once
// ParticleTrigger: plays a wall's (or any object's) particle effects whenever
// the global action named by `eventName` fires, OnWallBreak typically.
//
// Before its first frame it binds Trigger to that action (an int action's value
// is dropped); an unknown name, or a scene without a GlobalActionController,
// binds nothing. The binding ends with this component, so a trigger that goes
// with its level leaves nothing behind on the scene-long action.
//
// Particle systems cannot be drawn yet: Trigger only counts, so scenes and
// tests can already wire and check the effect.
#include <string>

#include "engine/core/component.h"

namespace game {

class ParticleTrigger final : public engine::Component {
 public:
  // --- Content
  std::string eventName;  // the global action that plays the effects

  // --- Actions
  void Trigger();                                  // plays the effects once
  int triggerCount() const { return _triggerCount; }  // plays so far

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;  // binds to the action

 private:
  int _triggerCount = 0;
};

}  // namespace game
