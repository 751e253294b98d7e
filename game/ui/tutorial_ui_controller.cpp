#include "game/ui/tutorial_ui_controller.h"

#include "engine/data/reflector.h"
#include "game/core/game_controller.h"

namespace game {

void TutorialUIController::Reflect(engine::Reflector& r) {
  UIElement::Reflect(r);
  r.Field("TapTutorial", TapTutorial);
}

void TutorialUIController::Initialize() {
  UIElement::Initialize();
  if (GameController) _onWin = Listen(GameController->OnGameWin, [this] { Deactivate(); });
}

void TutorialUIController::SetActive(bool activate) {
  if (TapTutorial) TapTutorial->gameObject().SetActive(activate);
  UIElement::SetActive(activate);
}

void TutorialUIController::SetActive(bool active, glm::vec2 position) {
  if (TapTutorial) TapTutorial->SetAnchoredPosition(position);
  SetActive(active);
}

void TutorialUIController::OnDestroy() {
  if (GameController) GameController->OnGameWin.Remove(_onWin);
}

}  // namespace game
