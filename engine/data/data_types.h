#pragma once
// Registers the data module's probe components (lifecycle, routine and field
// probes, used by tests and debug scenes) under their content names.
namespace engine {
void RegisterDataTypes();  // idempotent
}
