/*
 * Shows the end-of-run screen when the game is lost and takes it down on a restart or a new level.
 * A loss reaches LevelFailed, which sets up the panel and the best distance and then activates the
 * screen. The panels are cleared in SetActive, so hiding by event or by button leaves the same
 * clean state. The button handlers hide first and then hand over to GameController.
 */
#include "game/ui/level_end_ui_controller.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "game/core/game_controller.h"
#include "game/driver/distance_labels.h"
#include "game/driver/driver_controller.h"
#include "game/driver/drop_sign_controller.h"

namespace game {
namespace {

// Content may leave a panel or the badge unset; an empty reference is skipped.
void SetObjectActive(const engine::Ref<engine::RectTransform>& object, bool active) {
  if (object) object->gameObject().SetActive(active);
}

}  // namespace

void LevelEndUIController::Reflect(engine::Reflector& r) {
  UIElement::Reflect(r);
  r.Field("levelFailPanel", levelFailPanel);
  r.Field("levelWinPanel", levelWinPanel);
  r.Field("bestDistanceText", bestDistanceText);
  r.Field("newBestBadge", newBestBadge);
  r.Method("LevelFailed", &LevelEndUIController::LevelFailed);
  r.Method("NextLevel", &LevelEndUIController::NextLevel);
  r.Method("RestartLevel", &LevelEndUIController::RestartLevel);
}

void LevelEndUIController::Initialize() {
  UIElement::Initialize();
  if (!GameController) return;
  _onLost = Listen(GameController->OnGameLost, [this] { LevelFailed(); });
  // Gone with the restart itself, so the start screen that the restart shows is never drawn under it.
  Listen(GameController->OnGameRestarted, [this] { Deactivate(); });
  Listen(GameController->OnNewLevelLoaded, [this] { Deactivate(); });
}

void LevelEndUIController::LevelFailed() {
  SetObjectActive(levelFailPanel, true);
  // Text and badge are settled before Activate, so the screen does not come up with the previous
  // run's values.
  ShowBest();
  Activate();
}

void LevelEndUIController::SetActive(bool activate) {
  UIElement::SetActive(activate);
  if (activate) return;
  SetObjectActive(levelFailPanel, false);
  SetObjectActive(levelWinPanel, false);
}

void LevelEndUIController::NextLevel() {
  Deactivate();
  if (GameController) GameController->IncreaseLevel();
}

void LevelEndUIController::RestartLevel() {
  Deactivate();
  if (GameController) GameController->ReloadLevel();
}

void LevelEndUIController::PrepareForBuild() {
  UIElement::PrepareForBuild();
  SetObjectActive(levelFailPanel, false);
  SetObjectActive(levelWinPanel, false);
}

void LevelEndUIController::ShowBest() {
  // The sign may store this run as the new best before or after this call; the larger of the two is the best.
  const DriverController* driver = DriverController::ActiveDriver(world());
  const DropSignController* sign = world().FindFirstActive<DropSignController>();
  // Without a driver or a sign there is nothing to compare, so the badge goes off and the text
  // keeps what it had.
  if (!driver || !sign) {
    SetObjectActive(newBestBadge, false);
    return;
  }
  const float run = driver->GetCumulativeDistance();
  const float stored = sign->CurrentDistance();
  // Equality counts as a new best because the sign may already hold this run: run 120 against
  // stored 120 shows the badge, while run 120 against stored 150 hides it and 150 goes to the
  // label.
  SetObjectActive(newBestBadge, run >= stored);
  if (bestDistanceText)
    bestDistanceText->UpdateText(IntegerLabel(world(), ShownFeet(world(), std::max(run, stored))));
}

void LevelEndUIController::OnDestroy() {
  if (GameController) GameController->OnGameLost.Remove(_onLost);
}

}  // namespace game
