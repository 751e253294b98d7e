#pragma once
// LevelText: the label with the player's level. Levels count from 0 inside
// and are shown from 1, between the label's prefix and suffix; it follows
// GameController::OnLevelChanged.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/core/text_controller.h"

namespace game {

class GameController;

class LevelText final : public TextController {
 public:
  void LevelIsChanged(int level);  // shows level + 1

  // --- Lifecycle
  void Start() override;      // follows the session, shows its level; nothing without a session
  void OnDestroy() override;  // leaves OnLevelChanged
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<GameController> _gameController;
  engine::ListenerId _onLevelChanged = 0;
};

}  // namespace game
