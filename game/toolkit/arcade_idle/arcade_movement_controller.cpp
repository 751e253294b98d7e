/*
 * Links the joystick's events to the mover on the same object. Start subscribes to the game start
 * and GameStarted then adds the stick listeners, at most once.
 */
#include "game/toolkit/arcade_idle/arcade_movement_controller.h"

#include "game/toolkit/arcade_idle/joystick_controller.h"

namespace game {

void ArcadeMovementController::Reflect(engine::Reflector& r) {
  r.Field("rotationSpeed", rotationSpeed);
  r.Field("movementSpeed", movementSpeed);
}

void ArcadeMovementController::Start() {
  _thirdPersonCharacter = GetComponent<ArcadeCharacterMover>();
  _gameController = GameController::Request(world());
  if (!_gameController) return;
  Listen(_gameController->OnGameStarted, [this] { GameStarted(); });
  // The start event may have been raised before this component subscribed, and waiting for it
  // would then leave the stick unconnected.
  if (_gameController->IsGameStarted()) GameStarted();
}

void ArcadeMovementController::GameStarted() {
  JoystickController* joystick = JoystickController::Request(world());
  // The flag keeps a repeated game start from adding a second set of listeners. When the joystick
  // or mover is missing it stays false, so a later start tries again.
  if (_hooked || !joystick || !_thirdPersonCharacter) return;
  _hooked = true;
  // Screen up is world +z (the camera looks along it); full travel is full speed.
  Listen(joystick->OnJoystickUpdate,
         [this, joystick = engine::Ref<JoystickController>(joystick)](glm::vec2 stick) {
           auto* mover = _thirdPersonCharacter.get();
           const float range = joystick ? joystick->RangePixels() : 0.0f;
           // The stick is in pixels: 50 of a 100 pixel range gives 0.5, half speed. A range of 0
           // would divide by zero.
           if (mover && range > 0.0f) mover->Move(stick / range);
         });
  Listen(joystick->OnJoystickEnd, [this] {
    if (auto* mover = _thirdPersonCharacter.get()) mover->Stop();
  });
}

}  // namespace game
