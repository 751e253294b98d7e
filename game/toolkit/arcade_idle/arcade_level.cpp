/*
 * Announces the level as loaded at start, provided a game controller is found.
 */
#include "game/toolkit/arcade_idle/arcade_level.h"

#include "game/core/game_controller.h"

namespace game {

void ArcadeLevel::Start() {
  if (GameController* controller = GameController::Request(world())) controller->OnNewLevelLoaded();
}

}  // namespace game
