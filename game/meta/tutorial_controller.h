#pragma once
// TutorialController: the first-run tutorial. It teaches the three race
// actions the first time each can be performed, with the pointing hand of
// TutorialUIController and a short caption:
//   1. launch  — in the first countdown the countdown stands still while the
//                hand asks for taps; 0.3 real seconds after the needle reaches
//                the launch gear's green zone the car starts, judged wherever
//                the taps have left the needle by then;
//   2. gear    — the first time the needle is in the green zone during a race,
//                the game freezes (time scale 0) until the player shifts; the
//                vehicle takes no shift input before this step has begun;
//   3. nitrous — the first time a burn is possible, the game freezes until the
//                player fires it.
// Between races, while the player has never bought a gear level, a fourth
// step strips the level-start screen down to the gear card under the hand and
// holds the start until a level is bought.
//
// Each race step is stored as done (TutorialFlags) the moment it is shown, so
// a step is shown at most once, even when the app closes while it shows. The
// three race steps go to the publisher SDK as tutorial steps ("launch_tutorial",
// "gear_tutorial", "nose_tutorial"). The component destroys its own object as
// soon as nothing is left to teach.
//
// A freeze is undone only when the time scale is still 0, and then to the
// scale the game ran at before it (1 in normal play; the bot's scale under
// --bot), so a run after the tutorial runs as fast as one before it.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/core/singleton.h"
#include "game/progression/incremental_parameter_controller.h"
#include "game/ui/level_start_ui_controller.h"
#include "game/ui/tutorial_ui_controller.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

class TutorialController final : public Singleton<TutorialController> {
 public:
  // --- Settings (content fields): where the hand's fingertip points, anchored positions on the canvas
  glm::vec2 _launchTutorailPosition{0.0f};     // the dial, during the launch step
  glm::vec2 _gearTutorialPosition{0.0f};       // the dial, during the gear step
  glm::vec2 _noseTutorialPosition{0.0f};       // the dial, during the nitrous step
  glm::vec2 _incrementTutorialPosition{0.0f};  // the gear card, between races
  std::string launchCaption = "Tap to rev into the green";
  std::string gearCaption = "Tap to shift!";
  std::string noseCaption = "Tap for nitrous!";
  std::string incrementCaption = "Upgrade your gear";
  float launchStartDelay = 0.3f;  // real seconds from the needle reaching the green to the start signal

  // --- Stored flags (read and written through the save at every access)
  bool GearTutorialDone() const;  // the gear step has been shown; the vehicle's shift input waits for it

  // --- Upgrade step
  bool ShouldShowIncrementTutorial() const;  // launch and gear steps done, and no gear level bought
  void ShowIncrementTutorial();              // on every restart: hand on the gear card, start held

  // --- Lifecycle
  void Start() override;   // gone at once when nothing is left; otherwise takes the scene and subscribes
  void Update() override;  // the steps' progress
  void Reflect(engine::Reflector& r) override;

 private:
  bool NothingLeft() const;
  bool Flag(std::string_view key) const;
  void SetFlag(std::string_view key);
  bool HandShown() const;
  void ShowHand(glm::vec2 position, const std::string& caption);
  void HideHand();
  void Freeze();
  void Unfreeze();
  void OnRaceStatusChanged(RaceStage stage);
  void OnGearChanged();
  void OnNosStart();
  void UpdateLaunchStep();
  void EndIncrementTutorial();
  void ShowStartScreenExtras(bool show);  // the other two cards, their layout and the invitation to tap

  engine::Ref<IncrementalParameterController> _incrementalParameterController;
  bool _launchTutorialActive = false;
  engine::Ref<GameController> _gameController;
  engine::Ref<GameManager> _gameManager;
  engine::Ref<TutorialUIController> _tutorialUiController;
  engine::Ref<LevelStartUIController> _levelStartUIController;
  engine::Ref<VehicleController> _vehicleController;
  float _timeScaleBeforeFreeze = 1.0f;
  engine::ListenerId _gearListener = 0;  // on the vehicle's OnGearChanged while the gear step runs
  engine::ListenerId _nosListener = 0;   // on the OnNosStart action while the nitrous step runs
};

}  // namespace game
