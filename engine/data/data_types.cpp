/*
 * Enters the probe components in the type registry under the names a content entry's "type" is
 * looked up by.
 */
#include "engine/data/data_types.h"

#include "engine/core/type_registry.h"
#include "engine/data/probes.h"

namespace engine {

void RegisterDataTypes() {
  TypeRegistry& types = Types();
  types.RegisterComponent<LifecycleProbe>("LifecycleProbe");
  types.RegisterComponent<RoutineProbe>("RoutineProbe");
  types.RegisterComponent<FieldProbe>("FieldProbe");
}

}  // namespace engine
