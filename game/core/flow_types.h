#pragma once
// Registers the game-flow components (global actions, event listeners, the
// session controller, the race-stage manager) under their content names.
// Called from game::RegisterGameTypes; idempotent.
namespace game {
void RegisterFlowTypes();
}
