#pragma once
// SettingsUIController: the settings screen, opened from the pause screen or
// the level-start screen. Its rows (SettingRow) change the player's settings
// themselves; this screen only opens and closes, and opens the tap-latency
// calibration. It runs through a pause, and its full-screen backdrop is a
// button, so no touch on it reaches the race or starts a run.
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/ui/ui_element.h"

namespace game {

class SettingsUIController final : public UIElement {
 public:
  // --- Content
  engine::Ref<engine::Button> openButton;  // on the level-start screen; none: opened by others
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::Button> calibrateButton;
  engine::Ref<UIElement> calibrationScreen;

  // --- Actions
  void Open() { SetActive(true); }
  void Close();  // the calibration goes with it
  void OpenCalibration();

  // --- Protocol
  void Initialize() override;
  void SetActive(bool activate) override;  // hiding also hides the calibration
  bool RunsWhilePaused() const override { return true; }
  void Reflect(engine::Reflector& r) override;
};

}  // namespace game
