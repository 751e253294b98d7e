/*
 * Enters the two fx components in the shared type registry, under the names that content uses for
 * them.
 */
#include "engine/fx/fx_types.h"

#include "engine/core/type_registry.h"
#include "engine/fx/feedback_sequence.h"
#include "engine/fx/transform_shaker.h"

namespace engine {

void RegisterFxTypes() {
  TypeRegistry& types = Types();
  types.RegisterComponent<FeedbackSequence>("FeedbackSequence");
  types.RegisterComponent<TransformShaker>("TransformShaker");
}

}  // namespace engine
