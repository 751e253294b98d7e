#include "game/vehicle/bot_player.h"

#include "engine/data/reflector.h"

namespace game {

namespace {
constexpr float kTapOffset = 0.02f;  // margin above the green zone's lower edge
}

void BotPlayer::Reflect(engine::Reflector& r) {
  r.Field("successRate", successRate);
  r.Field("TimeScale", TimeScale);
}

void BotPlayer::Start() {
  _gameController = GameController::Request(world());
  _gameManager = GameManager::Request(world());
  _vehicleController = VehicleController::Request(world());
  Draw();
  if (_vehicleController) Listen(_vehicleController->OnGearChanged, [this](int, Zone) { Draw(); });
  world().time.SetTimeScale(TimeScale);
  world().time.fixedDeltaTime = world().time.timeScale() * GameManager::kPhysicsStepPerTimeScale;
}

void BotPlayer::FixedUpdate() {
  if (!_vehicleController || !_gameManager || !_gameController || !_gameController->IsGameStarted()) return;
  VehicleController& car = *_vehicleController;
  const bool inLaunch = _gameManager->ActiveStage() == RaceStage::Launch;
  if (inLaunch) {
    const bool tap =
        _willSuccessInActiveGear ? car.ShouldTapForSuccess(kTapOffset) : car.GetCurrentZone() == Zone::Right;
    if (tap) car.LaunchFingerTap();
  } else {
    const bool shift =
        _willSuccessInActiveGear ? car.ShouldTapForSuccess(kTapOffset) : car.GetCurrentZone() == Zone::Wrong;
    if (shift && !car.ShiftInputHeld()) car.IncreaseGear();
  }
}

}  // namespace game
