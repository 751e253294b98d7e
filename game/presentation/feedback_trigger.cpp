/*
 * Plays a list of feedback sequences in order when the inherited trigger fires, testing each
 * reference before use.
 */
#include "game/presentation/feedback_trigger.h"

#include "engine/data/reflector.h"

namespace game {

void FeedbackTrigger::Reflect(engine::Reflector& r) {
  TemplateTrigger::Reflect(r);
  r.Field("feedbacks", feedbacks);
}

void FeedbackTrigger::Trigger() {
  for (const auto& feedback : feedbacks)
    if (feedback) feedback->Play();
}

}  // namespace game
