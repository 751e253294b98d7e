/*
 * Forwards component calls to the World, which keeps the enabled state, routines and log; routines
 * are filed under the component's id, so one call can stop them all.
 */
#include "engine/core/component.h"

#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  world().SetEnabled(*this, enabled);
}

std::string_view Component::TypeName() const {
  return Types().NameOf(typeid(*this));
}

RoutineId Component::StartRoutine(Routine routine) {
  // Returns 0 when nothing was started. The enabled flag is not consulted: a disabled component on
  // an active object can still start a routine.
  if (!_gameObject->activeInHierarchy() || IsDestroying()) return 0;
  return world().routines().Start(id(), std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  world().routines().Stop(id);
}

void Component::StopAllRoutines() {
  world().routines().StopAll(id());
}

void Component::LogError(std::string_view tag, std::string_view message) const {
  world().log.Error(tag, gameObject().Path() + ": " + std::string(message));
}

void Component::LogWarning(std::string_view tag, std::string_view message) const {
  world().log.Warning(tag, gameObject().Path() + ": " + std::string(message));
}

}  // namespace engine
