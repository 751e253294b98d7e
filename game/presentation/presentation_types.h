#pragma once
// Registers the presentation components (cameras, car look, sound, haptics)
// under their content names.
namespace game {
void RegisterPresentationTypes();  // idempotent
}
