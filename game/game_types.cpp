#include "game/game_types.h"

#include "engine/engine_types.h"

namespace game {

void RegisterGameTypes() { engine::RegisterEngineTypes(); }

}  // namespace game
