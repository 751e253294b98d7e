#pragma once
// Registers the template toolkit's components under their content names.
namespace game {
void RegisterToolkitTypes();  // idempotent
}
