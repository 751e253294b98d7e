#pragma once
// PauseUIController: the pause screen over the race — resume, restart,
// settings, quit — and everything that opens it: the pause button on the HUD,
// the Escape / back key, and the app losing focus (another app, a call, the
// screen locking). Coming back to the app shows this screen; the race only
// goes on when the player resumes, never mid-shift by surprise.
//
// Pausing holds the world (Time::SetPaused): no game time, no physics steps,
// no frame callbacks for the race, the car's sound held; the screens run on
// through it (RunsWhilePaused). It never touches the time scale, so the
// tutorial's freeze and the pause do not undo each other. The pause only
// exists while a run is on (from the game start until it is lost or won); the
// save needs nothing at that moment, every change having been written at once.
//
// Restart gives the run up as lost and reloads the level; quit asks the app to
// close. A direct child of the root canvas: `uiObjects` are the screen (put a
// PostprocessingBlur on it to blur the race behind), `pauseButton` lives on
// the HUD.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/ui/ui_element.h"

namespace game {

class PauseUIController final : public UIElement {
 public:
  // --- Content
  engine::Ref<engine::Button> pauseButton;  // on the HUD
  engine::Ref<engine::Button> resumeButton;
  engine::Ref<engine::Button> restartButton;
  engine::Ref<engine::Button> settingsButton;
  engine::Ref<engine::Button> quitButton;
  engine::Ref<UIElement> settingsScreen;  // opened over this one; Escape closes it first

  // --- Actions
  void Pause();    // only while a run is on; shows the screen and holds the world
  void Resume();   // hides the screen (and the settings) and lets the world run
  void Restart();  // resumes, gives the run up as lost and reloads the level
  void OpenSettings();
  void Quit();
  void Back();  // what Escape / back does: close the settings, else resume, else pause
  bool IsPaused() const { return _paused; }
  bool RunIsOn() const;

  // --- Protocol
  void Initialize() override;  // wires the buttons and the focus events
  bool RunsWhilePaused() const override { return true; }

  // --- Lifecycle
  void Update() override;     // the Escape / back key; the pause button shows only while a run is on
  void OnDestroy() override;  // a destroyed pause screen leaves the world running
  void Reflect(engine::Reflector& r) override;

 private:
  void Hold(bool paused);

  bool _paused = false;
};

}  // namespace game
