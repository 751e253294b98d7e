#pragma once
// Registers the game's UI components (the element framework, the HUD, the
// screens, the settings switches) under their content names.
namespace game {
void RegisterUiTypes();  // idempotent
}
