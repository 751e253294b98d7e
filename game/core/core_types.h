#pragma once
// Registers the game-flow and shared game components (global actions, event
// listeners, session, race stages, levels, remote parameters, the ad facade,
// text writers) and the level asset under their content names.
namespace game {
void RegisterCoreTypes();  // idempotent
}
