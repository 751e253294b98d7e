#pragma once
// InGameUIController: the screen that carries the race HUD. It is shown from
// the game start to the game's end, won or lost, following GameController.
// A direct child of the root canvas, so the UIManager initialises it.
#include "engine/core/event.h"
#include "game/ui/ui_element.h"

namespace game {

class InGameUIController final : public UIElement {
 public:
  // --- Protocol
  void Initialize() override;  // follows OnGameStarted / OnGameLost / OnGameWin; shown at once mid-game

  // --- Lifecycle
  void OnDestroy() override;  // leaves the session's events
  void Reflect(engine::Reflector& r) override;

 private:
  engine::ListenerId _onStarted = 0;
  engine::ListenerId _onLost = 0;
  engine::ListenerId _onWin = 0;
};

}  // namespace game
