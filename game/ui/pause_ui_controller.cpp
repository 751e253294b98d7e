/*
 * Opens and closes the pause screen and holds the world's time with it. Buttons, the Escape key
 * and focus loss all end in the same few actions, and `_paused` records whether this screen is the
 * one holding the world. Pause needs a run in progress, while Resume can be called at any time,
 * which is why the end-of-game events and Restart simply call it.
 */
#include "game/ui/pause_ui_controller.h"

#include "engine/core/app_events.h"
#include "engine/core/app_settings.h"
#include "engine/data/reflector.h"
#include "engine/input/keyboard.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

void PauseUIController::Reflect(engine::Reflector& r) {
  UIElement::Reflect(r);
  r.Field("pauseButton", pauseButton);
  r.Field("resumeButton", resumeButton);
  r.Field("restartButton", restartButton);
  r.Field("settingsButton", settingsButton);
  r.Field("quitButton", quitButton);
  r.Field("settingsScreen", settingsScreen);
  r.Method("Pause", &PauseUIController::Pause);
  r.Method("Resume", &PauseUIController::Resume);
  r.Method("Restart", &PauseUIController::Restart);
  r.Method("OpenSettings", &PauseUIController::OpenSettings);
  r.Method("Quit", &PauseUIController::Quit);
}

void PauseUIController::Initialize() {
  // Read before the base call, which marks the element initialized. A second pass would add every
  // listener again and run each action twice per click.
  const bool first = !IsInitialized();
  UIElement::Initialize();
  if (!first) return;
  const auto wire = [this](engine::Ref<engine::Button>& button, void (PauseUIController::*action)()) {
    // The action is captured by value because the lambda outlives this helper's parameter.
    if (button) Listen(button->OnClicked, [this, action] { (this->*action)(); });
  };
  wire(pauseButton, &PauseUIController::Pause);
  wire(resumeButton, &PauseUIController::Resume);
  wire(restartButton, &PauseUIController::Restart);
  wire(settingsButton, &PauseUIController::OpenSettings);
  wire(quitButton, &PauseUIController::Quit);
  // Raised before the next frame, so the world is held from the very frame the app went away.
  Listen(engine::AppEventsOf(world()).OnFocusChanged, [this](bool active) {
    if (!active) Pause();
  });
  if (GameController) {
    // A run that ends while paused (it cannot, but a scene binding might end it) takes the pause along.
    Listen(GameController->OnGameLost, [this] { Resume(); });
    Listen(GameController->OnGameWin, [this] { Resume(); });
  }
}

bool PauseUIController::RunIsOn() const {
  if (!GameController || !GameController->IsGameStarted()) return false;
  const GameManager* race = GameManager::Instance(world());
  // Where there is no GameManager to tell the stage, a started game is enough.
  return !race || race->ActiveStage() != RaceStage::Finished;
}

void PauseUIController::Hold(bool paused) {
  _paused = paused;
  world().time.SetPaused(paused);
}

void PauseUIController::Pause() {
  // Losing focus while already paused changes nothing, so an open settings screen stays as it is.
  if (_paused || !RunIsOn()) return;
  Hold(true);
  SetActive(true);
}

void PauseUIController::Resume() {
  if (settingsScreen) settingsScreen->SetActive(false);
  SetActive(false);
  // Time is released only if this screen held it; a Resume outside a pause leaves the world's
  // pause state alone.
  if (_paused) Hold(false);
}

void PauseUIController::Restart() {
  Resume();
  // Checked after Resume, so with no game started a restart still closes the screen but reloads
  // nothing.
  if (!GameController || !GameController->IsGameStarted()) return;
  // The car is set up afresh only after a crash: a run given up counts as one.
  if (VehicleController* car = VehicleController::Instance(world())) car->SetCrashed(true);
  // The order matters: the crash mark is set first, then the run is ended, and only then is the
  // level reloaded, so the reload finds a lost run with a crashed car.
  GameController->LostGame();
  GameController->ReloadLevel();
}

void PauseUIController::OpenSettings() {
  if (settingsScreen) settingsScreen->SetActive(true);
}

void PauseUIController::Quit() {
  // This only raises a request; the screen stays up and the world stays held.
  engine::AppSettingsOf(world()).quitRequested = true;
}

void PauseUIController::Back() {
  if (settingsScreen && settingsScreen->IsActive())
    settingsScreen->SetActive(false);
  else if (_paused)
    Resume();
  else
    Pause();
}

void PauseUIController::Update() {
  if (engine::KeyboardOf(world()).GetKeyDown(engine::Key::Escape)) Back();
  // Set after the key is handled, so the button already matches a pause or resume made in this
  // frame.
  if (pauseButton) pauseButton->gameObject().SetActive(RunIsOn() && !_paused);
}

void PauseUIController::OnDestroy() {
  if (_paused) world().time.SetPaused(false);
}

}  // namespace game
