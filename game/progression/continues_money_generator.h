#pragma once
// ContinuesMoneyGenerator: pays the run's level money for the distance the
// driver covers: `incomePerEarn` every time the driver's real distance has
// grown by more than one step since the last payment, at most once a frame
// (the distance beyond the step is not carried over). It pays while the car
// drives (the driver rides in it) and while the driver flies, and counts the
// step from where the driver stands when the car sets off.
//
// The step is `earnPerFeet` / 3.28084 in the driver's distance counted in
// feet: 3.048 feet for the default of 10. The money goes to GameManager's
// LevelMoney, so the counters and the flying money follow it there.
//
// Each payment is scaled by the Income upgrade's value (1.0, 1.1, ...), so
// the upgrade the player bought really pays; without the upgrades in the
// scene a payment is `incomePerEarn`.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"

namespace game {

class ContinuesMoneyGenerator final : public engine::Component {
 public:
  static constexpr float kFeetPerMeter = 3.28084f;
  static constexpr float kMetersPerFoot = 0.3048f;

  // --- Configuration
  int incomePerEarn = 10;     // level money per payment before the Income multiplier
  float earnPerFeet = 10.0f;  // sets the step (see above)

  // --- State
  float lastMoneyEarnedDistance() const { return _lastMoneyEarnedDistance; }  // feet, at the last payment

  // --- Lifecycle
  void Awake() override;   // derives the step
  void Start() override;   // caches the session and stage, follows the stage
  void Update() override;  // pays
  void Reflect(engine::Reflector& r) override;

 private:
  void OnRaceStatusChanged(RaceStage stage);
  bool IsEarning() const;
  int Earning() const;       // one payment: incomePerEarn times the Income value, rounded
  float DriverFeet() const;  // the active driver's real distance in feet; 0 without a driver

  engine::Ref<GameController> _gameController;
  engine::Ref<GameManager> _gameManager;
  float _lastMoneyEarnedDistance = 0.0f;  // feet
  float _earnPerMeter = 0.0f;             // the step, derived in Awake
};

}  // namespace game
