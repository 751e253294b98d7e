/*
 * Draws in advance whether the coming gear will be played well, then compares the needle with that
 * plan at each physics step and taps through the car. A gear change comes back as OnGearChanged,
 * which draws the next plan.
 */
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
  // The step grows with the time scale, so a faster game does not need more physics steps per real
  // second: at scale 2 each step covers twice the game time.
  world().time.fixedDeltaTime = world().time.timeScale() * GameManager::kPhysicsStepPerTimeScale;
}

void BotPlayer::Draw() {
  _willSuccessInActiveGear = world().random.Value() <= successRate;
  _nitrousChance = false;
}

void BotPlayer::FixedUpdate() {
  if (!_vehicleController || !_gameManager || !_gameController || !_gameController->IsGameStarted()) return;
  VehicleController& car = *_vehicleController;
  const bool inLaunch = _gameManager->ActiveStage() == RaceStage::Launch;
  if (inLaunch) {
    const bool tap =
        _willSuccessInActiveGear ? car.ShouldTapForSuccess(kTapOffset) : car.GetCurrentZone() == Zone::Right;
    if (tap) car.LaunchFingerTap();
  } else if (!car.ShiftInputHeld()) {
    if (car.IsGearMaxed())
      PlayNitrous(car);
    else
      Shift(car);
  }
}

void BotPlayer::Shift(VehicleController& car) {
  const bool shift =
      _willSuccessInActiveGear ? car.ShouldTapForSuccess(kTapOffset) : car.GetCurrentZone() == Zone::Wrong;
  if (shift) car.IncreaseGear();
}

void BotPlayer::PlayNitrous(VehicleController& car) {
  const float needle = car.GetActiveGear().CalculateNormalizedSpeed(car.GetSpeedMPH());
  if (!car.CanActivateNos()) {
    // A missed chance ends in a tap that comes too late (in the top gear a tap outside the window is lost).
    if (_nitrousChance && !_willHitNitrous && needle >= car.nosStartSpeed + car.nosRange)
      car.GearFingerChecker();
    _nitrousChance = false;
    return;
  }
  // Drawn once per pass through the window. Drawing at each step would make a hit almost certain:
  // at successRate 0.5, five steps would already hit about 97% of the time.
  if (!_nitrousChance) {
    _nitrousChance = true;
    _willHitNitrous = world().random.Value() <= successRate;
  }
  if (_willHitNitrous && needle > car.nosStartSpeed + kTapOffset) car.GearFingerChecker();
}

}  // namespace game
