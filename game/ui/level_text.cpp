/*
 * Keeps a label in step with the session's level, from its first value in Start through each later
 * change.
 */
#include "game/ui/level_text.h"

#include <string>

#include "engine/data/reflector.h"
#include "game/core/game_controller.h"

namespace game {

void LevelText::Reflect(engine::Reflector& r) {
  TextController::Reflect(r);
}

void LevelText::Start() {
  _gameController = GameController::Request(world());
  if (!_gameController) return;
  _onLevelChanged = Listen(_gameController->OnLevelChanged, [this](int level) { LevelIsChanged(level); });
  LevelIsChanged(_gameController->Level());
}

void LevelText::LevelIsChanged(int level) {
  // Widened before the addition so that the largest int cannot overflow; level 0 reads "1".
  UpdateText(std::to_string(static_cast<long long>(level) + 1));
}

void LevelText::OnDestroy() {
  if (_gameController) _gameController->OnLevelChanged.Remove(_onLevelChanged);
}

}  // namespace game
