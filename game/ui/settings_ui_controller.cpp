/*
 * Wires the settings screen's buttons to its actions and ties the calibration screen to its own
 * visibility. Initialize subscribes the buttons; Open and Close both go through SetActive, which
 * takes the calibration down before the base hides the rest.
 */
#include "game/ui/settings_ui_controller.h"

#include "engine/data/reflector.h"

namespace game {

void SettingsUIController::Reflect(engine::Reflector& r) {
  UIElement::Reflect(r);
  r.Field("openButton", openButton);
  r.Field("backButton", backButton);
  r.Field("calibrateButton", calibrateButton);
  r.Field("calibrationScreen", calibrationScreen);
  r.Method("Open", &SettingsUIController::Open);
  r.Method("Close", &SettingsUIController::Close);
  r.Method("OpenCalibration", &SettingsUIController::OpenCalibration);
}

void SettingsUIController::Initialize() {
  // Has to be read before the base call, which sets the flag; read after it, the buttons would
  // never be wired. Later calls return early, so one click is not handled twice.
  const bool first = !IsInitialized();
  UIElement::Initialize();
  if (!first) return;
  if (openButton) Listen(openButton->OnClicked, [this] { Open(); });
  if (backButton) Listen(backButton->OnClicked, [this] { Close(); });
  if (calibrateButton) Listen(calibrateButton->OnClicked, [this] { OpenCalibration(); });
}

void SettingsUIController::SetActive(bool activate) {
  if (!activate && calibrationScreen) calibrationScreen->SetActive(false);
  UIElement::SetActive(activate);
}

void SettingsUIController::Close() {
  SetActive(false);
}

void SettingsUIController::OpenCalibration() {
  if (calibrationScreen) calibrationScreen->SetActive(true);
}

}  // namespace game
