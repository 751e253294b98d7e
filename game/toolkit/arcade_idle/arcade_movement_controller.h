#pragma once
// ArcadeMovementController: once the game has started, the joystick drives
// the character mover on its object (a drag walks, lifting the finger stops).
#include "engine/core/ref.h"
#include "engine/data/reflector.h"
#include "game/core/game_controller.h"
#include "game/toolkit/arcade_idle/arcade_character_mover.h"

namespace game {

class ArcadeMovementController final : public engine::Component {
 public:
  // --- Content (kept for scenes tuned elsewhere; the mover's own settings decide the walk)
  float rotationSpeed = 1000.0f;
  float movementSpeed = 2.0f;

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;  // waits for the game start (or hooks up at once when it has started)

 private:
  void GameStarted();

  engine::Ref<GameController> _gameController;
  engine::Ref<ArcadeCharacterMover> _thirdPersonCharacter;
  bool _hooked = false;
};

}  // namespace game
