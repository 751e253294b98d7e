#pragma once
// Registers the level and remote-parameter types under their content names:
// the LevelManager, LevelController and RemoteParameters components and the
// LevelData asset. Called from game::RegisterGameTypes; idempotent.
namespace game {
void RegisterLevelTypes();
}
