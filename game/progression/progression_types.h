#pragma once
// Registers the progression components under their content names.
// Idempotent; call before loading content.
namespace game {
void RegisterProgressionTypes();
}
