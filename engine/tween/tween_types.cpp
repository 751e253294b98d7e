/*
 * Registers the TweenProbe component with the type registry under that name.
 */
#include "engine/tween/tween_types.h"

#include "engine/core/type_registry.h"
#include "engine/tween/tween_probe.h"

namespace engine {

void RegisterTweenTypes() {
  Types().RegisterComponent<TweenProbe>("TweenProbe");
}

}  // namespace engine
