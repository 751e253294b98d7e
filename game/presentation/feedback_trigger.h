#pragma once
// FeedbackTrigger: plays configured feedback sequences (shakes, flashes,
// sounds...) whenever the global action named by `eventName` fires.
#include <vector>

#include "engine/core/ref.h"
#include "engine/fx/feedback_sequence.h"
#include "game/core/template_trigger.h"

namespace game {

class FeedbackTrigger final : public TemplateTrigger {
 public:
  // --- Content
  std::vector<engine::Ref<engine::FeedbackSequence>>
      feedbacks;  // played in this order; gone ones are skipped

  // --- Action
  void Trigger() override;

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
};

}  // namespace game
