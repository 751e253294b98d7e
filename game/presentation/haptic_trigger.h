#pragma once
// HapticTrigger: plays a haptic preset through the scene's HapticController
// (so it is rate-limited with every other pulse) whenever the global action
// named by `eventName` fires. Without a controller it does nothing.
#include "engine/core/ref.h"
#include "engine/fx/haptics.h"
#include "game/core/template_trigger.h"
#include "game/presentation/haptic_controller.h"

namespace game {

class HapticTrigger final : public TemplateTrigger {
 public:
  // --- Content
  engine::HapticPreset presetType = engine::HapticPreset::Selection;  // what the hands feel

  // --- Action
  void Trigger() override;  // asks the controller for presetType

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;  // binds to the action, finds the controller

 private:
  engine::Ref<HapticController> _hapticController;
};

}  // namespace game
