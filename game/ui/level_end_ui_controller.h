#pragma once
// LevelEndUIController: the screen shown when the game ends. A race always
// ends through OnGameLost, so its fail panel (the run's distance, the best and
// the restart button) is the end screen of every race; the win panel with its
// next-level button is there for a game that reports a win. Its buttons call
// RestartLevel and NextLevel from content. A restart, however it comes, and a
// newly loaded level hide it.
//
// When the fail panel comes up, `bestDistanceText` is written with the best
// throw so far (this run included) and `newBestBadge` is shown when this run
// set it; both are optional.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "game/core/text_controller.h"
#include "game/ui/ui_element.h"

namespace game {

class LevelEndUIController final : public UIElement {
 public:
  // --- Settings (content fields)
  engine::Ref<engine::RectTransform> levelFailPanel;
  engine::Ref<engine::RectTransform> levelWinPanel;
  engine::Ref<TextController> bestDistanceText;     // feet, as a whole number
  engine::Ref<engine::RectTransform> newBestBadge;  // shown when this run is the best

  // --- Protocol
  void Initialize() override;              // LevelFailed on OnGameLost; hidden on restarts and new levels
  void SetActive(bool activate) override;  // hiding hides both panels too
  void PrepareForBuild() override;         // both panels hidden

  // --- Handlers
  void LevelFailed();   // the fail panel, then the screen
  void NextLevel();     // hidden, then GameController::IncreaseLevel
  void RestartLevel();  // hidden, then GameController::ReloadLevel

  // --- Lifecycle
  void OnDestroy() override;  // leaves OnGameLost
  void Reflect(engine::Reflector& r) override;

 private:
  void ShowBest();

  engine::ListenerId _onLost = 0;
};

}  // namespace game
