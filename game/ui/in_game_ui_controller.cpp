/*
 * Shows and hides the HUD screen by tying Activate and Deactivate to the game controller's events,
 * and removes those listeners when destroyed.
 */
#include "game/ui/in_game_ui_controller.h"

#include "engine/data/reflector.h"
#include "game/core/game_controller.h"

namespace game {

void InGameUIController::Reflect(engine::Reflector& r) {
  UIElement::Reflect(r);
}

void InGameUIController::Initialize() {
  UIElement::Initialize();
  if (!GameController) return;
  _onStarted = Listen(GameController->OnGameStarted, [this] { Activate(); });
  _onLost = Listen(GameController->OnGameLost, [this] { Deactivate(); });
  _onWin = Listen(GameController->OnGameWin, [this] { Deactivate(); });
  // A game already running raised OnGameStarted before this listener existed, so the state is
  // asked for directly.
  if (GameController->IsGameStarted()) Activate();
}

void InGameUIController::OnDestroy() {
  if (!GameController) return;
  GameController->OnGameStarted.Remove(_onStarted);
  GameController->OnGameLost.Remove(_onLost);
  GameController->OnGameWin.Remove(_onWin);
}

}  // namespace game
