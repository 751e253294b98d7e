#pragma once
// Registers the progression components (parameters, ranks, upgrade controls,
// money feedback) under their content names.
namespace game {
void RegisterProgressionTypes();  // idempotent
}
