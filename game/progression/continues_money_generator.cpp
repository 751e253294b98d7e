/*
 * Turns the driver's distance into level money. Awake derives the step, the Car stage sets the
 * starting mark, and Update pays and moves the mark whenever the distance has outgrown the step.
 */
#include "game/progression/continues_money_generator.h"

#include <algorithm>
#include <cmath>

#include "engine/data/reflector.h"
#include "game/driver/driver_controller.h"
#include "game/progression/incremental_parameter_controller.h"

namespace game {

void ContinuesMoneyGenerator::Awake() {
  _earnPerMeter = earnPerFeet / kFeetPerMeter;
}

void ContinuesMoneyGenerator::Start() {
  _gameController = GameController::Request(world());
  _gameManager = GameManager::Instance(world());
  if (_gameManager)
    Listen(_gameManager->OnRaceStatusChanged, [this](RaceStage stage) { OnRaceStatusChanged(stage); });
}

void ContinuesMoneyGenerator::OnRaceStatusChanged(RaceStage stage) {
  // The Driver stage sets no new mark, so the count runs on from the ride into the flight.
  if (stage == RaceStage::Car) _lastMoneyEarnedDistance = DriverFeet();
}

bool ContinuesMoneyGenerator::IsEarning() const {
  if (!_gameManager) return false;
  const RaceStage stage = _gameManager->ActiveStage();
  const bool started = _gameController && _gameController->IsGameStarted();
  // Only the Car stage also needs a started game.
  return (started && stage == RaceStage::Car) || stage == RaceStage::Driver;
}

float ContinuesMoneyGenerator::DriverFeet() const {
  const DriverController* driver = DriverController::ActiveDriver(world());
  return driver ? driver->GetRealDistance() / kMetersPerFoot : 0.0f;
}

void ContinuesMoneyGenerator::Update() {
  if (!IsEarning() || !DriverController::ActiveDriver(world())) return;
  const float feet = DriverFeet();
  // With a step of 3.048 feet and the mark at 0, reaching 7 feet pays once and moves the mark to
  // 7.
  if (feet - _lastMoneyEarnedDistance <= _earnPerMeter) return;
  _lastMoneyEarnedDistance = feet;
  // IsEarning has already ruled out a missing manager.
  _gameManager->SetLevelMoney(_gameManager->LevelMoney() + Earning());
}

int ContinuesMoneyGenerator::Earning() const {
  IncrementalParameterController* parameters = IncrementalParameterController::Instance(world());
  // A negative Income value pays nothing rather than taking money away; 10 at 1.1 pays 11.
  const float multiplier = parameters ? std::max(parameters->income.LevelValue(), 0.0f) : 1.0f;
  return static_cast<int>(std::lround(static_cast<float>(incomePerEarn) * multiplier));
}

void ContinuesMoneyGenerator::Reflect(engine::Reflector& r) {
  r.Field("incomePerEarn", incomePerEarn);
  r.Field("earnPerFeet", earnPerFeet);
}

}  // namespace game
