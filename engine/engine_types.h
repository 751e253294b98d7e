#pragma once
// Registers the engine's own component types under their content names.
namespace engine {
void RegisterEngineTypes();  // idempotent
}
