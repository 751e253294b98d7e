#include "game/meta/tutorial_controller.h"

#include "engine/data/reflector.h"
#include "engine/sdk/publisher_sdk.h"
#include "engine/storage/world_prefs.h"
#include "engine/tween/tweens.h"
#include "game/core/global_action_controller.h"
#include "game/core/prefs_x.h"
#include "game/core/tutorial_flags.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

constexpr float kTapOffset = 0.02f;  // margin above the green zone's lower edge, as the bot uses it

}  // namespace

void TutorialController::Reflect(engine::Reflector& r) {
  r.Field("_launchTutorailPosition", _launchTutorailPosition);
  r.Field("_gearTutorialPosition", _gearTutorialPosition);
  r.Field("_noseTutorialPosition", _noseTutorialPosition);
  r.Field("_incrementTutorialPosition", _incrementTutorialPosition);
  r.Field("launchCaption", launchCaption);
  r.Field("gearCaption", gearCaption);
  r.Field("noseCaption", noseCaption);
  r.Field("incrementCaption", incrementCaption);
  r.Field("launchStartDelay", launchStartDelay);
}

// --- Flags -----------------------------------------------------------------

bool TutorialController::Flag(std::string_view key) const {
  return PrefsX::GetBool(engine::PrefsOf(world()), key);
}
void TutorialController::SetFlag(std::string_view key) {
  PrefsX::SetBool(engine::PrefsOf(world()), key, true);
}

bool TutorialController::GearTutorialDone() const {
  return Flag(TutorialFlags::GearDone);
}

bool TutorialController::ShouldShowIncrementTutorial() const {
  return GearTutorialDone() && Flag(TutorialFlags::LaunchDone) && _incrementalParameterController &&
         _incrementalParameterController->gear.Level() == 0;
}

bool TutorialController::NothingLeft() const {
  for (std::string_view key : TutorialFlags::All)
    if (!Flag(key)) return false;
  return !ShouldShowIncrementTutorial();
}

// --- Lifecycle -------------------------------------------------------------

void TutorialController::Start() {
  _incrementalParameterController = IncrementalParameterController::Instance(world());
  if (NothingLeft()) {
    world().Destroy(gameObject());
    return;
  }
  _gameManager = GameManager::Instance(world());
  if (_gameManager)
    Listen(_gameManager->OnRaceStatusChanged, [this](RaceStage stage) { OnRaceStatusChanged(stage); });
  if (UIManager* ui = UIManager::Instance(world())) {
    _tutorialUiController = ui->gameObject().GetComponentInChildren<TutorialUIController>(true);
    _levelStartUIController = ui->gameObject().GetComponentInChildren<LevelStartUIController>(true);
  }
  _vehicleController = VehicleController::Request(world());
  _gameController = GameController::Request(world());
  if (_gameController) Listen(_gameController->OnGameRestarted, [this] { ShowIncrementTutorial(); });
  // The shift input waits for the gear step while this tutorial exists (the hold reads empty once it is
  // gone).
  if (_vehicleController)
    _vehicleController->holdShiftInput = [self = engine::Ref<TutorialController>(this)] {
      return self && !self->GearTutorialDone();
    };
}

void TutorialController::Update() {
  // A gear level bought: the start screen comes back whole before anything else, even when this was the
  // last step and the tutorial goes with this frame.
  EndIncrementTutorial();
  if (NothingLeft()) {
    world().Destroy(gameObject());
    return;
  }
  if (!_gameManager || !_vehicleController) return;
  const RaceStage stage = _gameManager->ActiveStage();
  const bool started = _gameController && _gameController->IsGameStarted();
  // A restart also passes through Launch; the step waits for the countdown of a started run.
  if (_launchTutorialActive && stage == RaceStage::Launch && started) UpdateLaunchStep();
  if (stage != RaceStage::Car) return;
  VehicleController& car = *_vehicleController;

  if (!GearTutorialDone() && !HandShown() && car.ShouldTapForSuccess(kTapOffset)) {
    engine::PublisherSdkOf(world()).TutorialStepStarted("gear_tutorial");
    ShowHand(_gearTutorialPosition, gearCaption);
    SetFlag(TutorialFlags::GearDone);
    Freeze();
    _gearListener = Listen(car.OnGearChanged, [this](int, Zone) { OnGearChanged(); });
  }
  if (!Flag(TutorialFlags::NosDone) && !HandShown() && car.CanActivateNos()) {
    ShowHand(_noseTutorialPosition, noseCaption);
    SetFlag(TutorialFlags::NosDone);
    Freeze();
    if (GlobalActionController* actions = GlobalActionController::Instance(world()))
      _nosListener = Listen(actions->OnNosStart, [this] { OnNosStart(); });
    engine::PublisherSdkOf(world()).TutorialStepStarted("nose_tutorial");
  }
}

// --- Launch ----------------------------------------------------------------

void TutorialController::OnRaceStatusChanged(RaceStage stage) {
  if (stage == RaceStage::Launch && !Flag(TutorialFlags::LaunchDone)) {
    ShowHand(_launchTutorailPosition, launchCaption);
    SetFlag(TutorialFlags::LaunchDone);
    _launchTutorialActive = true;
    engine::PublisherSdkOf(world()).TutorialStepStarted("launch_tutorial");
    if (_gameManager) _gameManager->disableCountdown = true;
  } else if ((stage == RaceStage::Car || stage == RaceStage::Driver) && HandShown()) {
    HideHand();
    Unfreeze();
  }
}

void TutorialController::UpdateLaunchStep() {
  if (_vehicleController->ShouldTapForSuccess(kTapOffset)) {
    if (!HandShown()) ShowHand(_launchTutorailPosition, launchCaption);
    return;
  }
  if (!HandShown()) return;
  HideHand();
  _gameManager->disableCountdown = false;
  _launchTutorialActive = false;
  // Real time: the start comes as promised whatever the time scale. The manager owns the call, so it goes
  // with the manager; a run that has ended or left its countdown by then is left alone.
  engine::DelayedCall(
      world(), launchStartDelay,
      [manager = _gameManager, session = _gameController] {
        if (manager && session && session->IsGameStarted() && manager->ActiveStage() == RaceStage::Launch)
          manager->StartCar();
      },
      _gameManager->id(), /*realTime=*/true);
  engine::PublisherSdkOf(world()).TutorialStepCompleted();
}

// --- Gear and nitrous ------------------------------------------------------

void TutorialController::OnGearChanged() {
  if (_vehicleController) _vehicleController->OnGearChanged.Remove(_gearListener);
  _gearListener = 0;
  HideHand();
  Unfreeze();
  engine::PublisherSdkOf(world()).TutorialStepCompleted();
}

void TutorialController::OnNosStart() {
  engine::PublisherSdkOf(world()).TutorialStepCompleted();
  if (GlobalActionController* actions = GlobalActionController::Instance(world()))
    actions->OnNosStart.Remove(_nosListener);
  _nosListener = 0;
  HideHand();
  Unfreeze();
}

void TutorialController::Freeze() {
  engine::Time& time = world().time;
  if (time.timeScale() > 0.0f) _timeScaleBeforeFreeze = time.timeScale();
  time.SetTimeScale(0.0f);
}

void TutorialController::Unfreeze() {
  engine::Time& time = world().time;
  if (time.timeScale() == 0.0f) time.SetTimeScale(_timeScaleBeforeFreeze);
}

// --- Upgrade step ----------------------------------------------------------

void TutorialController::ShowIncrementTutorial() {
  if (!ShouldShowIncrementTutorial() || !_levelStartUIController) return;
  // A player who cannot pay for the gear level yet races again first: holding the start would lock them out.
  if (!_incrementalParameterController->gear.CanAffordNextLevel()) return;
  ShowHand(_incrementTutorialPosition, incrementCaption);
  _levelStartUIController->disableGameStart = true;
  ShowStartScreenExtras(false);
}

void TutorialController::EndIncrementTutorial() {
  if (!_levelStartUIController || !_levelStartUIController->disableGameStart) return;
  if ((_gameController && _gameController->IsGameStarted()) || ShouldShowIncrementTutorial()) return;
  _levelStartUIController->disableGameStart = false;
  HideHand();
  ShowStartScreenExtras(true);
}

void TutorialController::ShowStartScreenExtras(bool show) {
  LevelStartUIController& screen = *_levelStartUIController;
  for (const auto& button : {screen.extractionButton, screen.incomeButton})
    if (button) button->gameObject().SetActive(show);
  // Off, the row keeps the gear card in its place instead of closing up around it.
  if (screen.horizontalLayoutGroup) screen.horizontalLayoutGroup->SetEnabled(show);
  if (screen.gameStartText) screen.gameStartText->gameObject().SetActive(show);
}

// --- The hand --------------------------------------------------------------

bool TutorialController::HandShown() const {
  return _tutorialUiController && _tutorialUiController->IsActive();
}

void TutorialController::ShowHand(glm::vec2 position, const std::string& caption) {
  if (!_tutorialUiController) return;
  _tutorialUiController->SetCaption(caption);
  _tutorialUiController->SetActive(true, position);
}

void TutorialController::HideHand() {
  if (_tutorialUiController) _tutorialUiController->SetActive(false);
}

}  // namespace game
