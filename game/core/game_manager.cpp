#include "game/core/game_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/data/reflector.h"
#include "engine/fx/haptics.h"
#include "engine/storage/world_prefs.h"
#include "game/core/global_action_controller.h"
#include "game/core/remote_parameters.h"

namespace game {
namespace {

// Summed float frame times fall a little short of the exact time (180 frames of 1/60 s add up to
// 2.9999979 s), which would hold the start signal, and each shown number, one frame too long. The
// tolerance is far below any frame time.
constexpr float kCountdownTolerance = 1e-4f;  // seconds

}  // namespace

// --- Stage -----------------------------------------------------------------

void GameManager::StartCar() {
  _timer = 0.0f;
  SetStage(RaceStage::Car);
}

std::string GameManager::GetCountDown() const {
  if (_activeStage == RaceStage::Car) return "Start";
  const float left = static_cast<float>(countDownDuration()) - _timer - kCountdownTolerance;
  return std::to_string(static_cast<int>(std::ceil(left)));
}

int GameManager::countDownDuration() const {
  return RemoteParameters::Current(world()).raceStartDelay;
}

void GameManager::SetStage(RaceStage stage) {
  _activeStage = stage;
  OnRaceStatusChanged.Invoke(stage);
}

void GameManager::Reset() {
  SetStage(RaceStage::Launch);
  _timer = 0.0f;
  SetLevelMoney(0);
}

// The driver's rest is awaited once per crash; a second crash before it does not add a second wait.
void GameManager::OnCarCrash() {
  SetStage(RaceStage::Driver);
  GlobalActionController* actions = GlobalActionController::Instance(world());
  if (actions && _driverLostListener == 0)
    _driverLostListener = Listen(actions->OnDriverLost, [this] { OnDriverCrash(); });
}

void GameManager::OnDriverCrash() {
  SetStage(RaceStage::Finished);
  if (GlobalActionController* actions = GlobalActionController::Instance(world()))
    actions->OnDriverLost.Remove(_driverLostListener);
  _driverLostListener = 0;
}

// --- Money of the run ------------------------------------------------------

void GameManager::SetLevelMoney(int value) {
  _levelMoney = value;
  // The run's money is banked only at the restart; stored as it is earned, it survives the app being
  // closed on the level-end card, and the next start banks it.
  engine::Prefs& prefs = engine::PrefsOf(world());
  if (prefs.GetInt(GameController::UnbankedMoneySaveKey) != value) {
    if (value == 0)
      prefs.DeleteKey(GameController::UnbankedMoneySaveKey);
    else
      prefs.SetInt(GameController::UnbankedMoneySaveKey, value);
  }
  LevelMoneyChanged.Invoke(value);
}

// --- Debug controls --------------------------------------------------------

void GameManager::IncreaseTimeScale() {
  ApplyTimeScale(world().time.timeScale() + 1.0f);
}

void GameManager::DecreaseTimeScale() {
  ApplyTimeScale(world().time.timeScale() - 1.0f);
}

// A frozen game takes no physics steps whatever their length, so at 0 the step keeps the length of
// time scale 1 rather than 0, which readers of fixedDeltaTime would divide by.
void GameManager::ApplyTimeScale(float scale) {
  scale = std::max(0.0f, scale);
  engine::Time& time = world().time;
  time.SetTimeScale(scale);
  time.fixedDeltaTime = (scale > 0.0f ? scale : 1.0f) * kPhysicsStepPerTimeScale;
}

// --- Lifecycle -------------------------------------------------------------

void GameManager::Start() {
  _gameController = GameController::Request(world());
  if (_gameController) {
    // The end of a session is felt straight away, past the shift pulses' rate limit.
    Listen(_gameController->OnGameWin,
           [this] { engine::HapticsOf(world()).Play(engine::HapticPreset::Success); });
    Listen(_gameController->OnGameLost,
           [this] { engine::HapticsOf(world()).Play(engine::HapticPreset::Failure); });
    Listen(_gameController->OnGameRestarted, [this] { Reset(); });
    Listen(_gameController->OnGameStarted, [this] { Reset(); });
  }
  if (GlobalActionController* actions = GlobalActionController::Request(world())) {
    Listen(actions->OnCarCrash, [this] { OnCarCrash(); });
    // Both crash actions always have a listener, so HasListeners() holds for them from here on.
    actions->OnCarCrash.Add([] {});
    actions->OnWallBreak.Add([] {});
  }
}

void GameManager::Update() {
  if (!_gameController || !_gameController->IsGameStarted()) return;
  if (_activeStage != RaceStage::Launch || disableCountdown) return;
  _timer += world().time.deltaTime();
  if (_timer + kCountdownTolerance >= static_cast<float>(countDownDuration())) StartCar();
}

void GameManager::Reflect(engine::Reflector& r) {
  r.Field("disableCountdown", disableCountdown);
  r.Method("StartCar", &GameManager::StartCar);
  r.Method("IncreaseTimeScale", &GameManager::IncreaseTimeScale);
  r.Method("DecreaseTimeScale", &GameManager::DecreaseTimeScale);
}

}  // namespace game
