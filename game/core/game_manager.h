#pragma once
// GameManager: where the current run stands (RaceStage), the countdown before
// the start signal, the money collected during the run, and the mile/metre
// factor. Almost every race component reads ActiveStage() each frame; the HUD
// listens to OnRaceStatusChanged.
//
// A run goes Launch (a countdown of raceStartDelay game seconds from
// RemoteParameters), Car (the start signal), Driver (the vehicle's crash, the
// global action OnCarCrash), Finished (the driver at rest, the global action
// OnDriverLost). Every game start and restart resets it to Launch and clears
// LevelMoney. Ending the session is not decided here: the driver calls
// GameController::LostGame a little after coming to rest.
//
// GameController::ReloadLevel banks LevelMoney into the player's money.
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/core/game_controller.h"
#include "game/core/race_stage.h"
#include "game/core/singleton.h"
#include "game/core/tarvo_callback.h"

namespace game {

class GameManager final : public Singleton<GameManager> {
 public:
  // --- Units
  static constexpr float MeterToMile = 0.000621371f;                   // miles per metre
  static constexpr float MileToMeter() { return 1.0f / MeterToMile; }  // metres per mile (1609.3446)
  // Game seconds of physics step per unit of time scale: the step keeps 50 physics steps a real second.
  static constexpr float kPhysicsStepPerTimeScale = 0.02f;

  // --- Settings
  bool disableCountdown = false;  // holds the countdown; set and cleared by the launch tutorial

  // --- Events
  TarvoCallbackInt LevelMoneyChanged;  // the new LevelMoney, at every assignment, even of the same value
  engine::Event<RaceStage> OnRaceStatusChanged;  // the new stage, at every stage assignment made here

  // --- Stage
  RaceStage ActiveStage() const { return _activeStage; }
  void StartCar();  // Car now, whatever the stage, with the countdown cleared (the launch tutorial)
  std::string GetCountDown() const;  // "Start" in Car, else the whole seconds left: "3", "2", "1"
  int countDownDuration() const;  // raceStartDelay of RemoteParameters (3 s without one), read at every use

  // --- Money of the run
  int LevelMoney() const { return _levelMoney; }
  void SetLevelMoney(int value);  // stores, then raises LevelMoneyChanged

  // --- Debug controls (bound in the scene; the physics step follows the time scale)
  void IncreaseTimeScale();  // time scale + 1
  void DecreaseTimeScale();  // time scale - 1, stopping at 0 (frozen)

  // --- Lifecycle
  void Start() override;   // subscribes to the session events and the crash actions
  void Update() override;  // the countdown
  void Reflect(engine::Reflector& r) override;

 private:
  void Reset();
  void SetStage(RaceStage stage);
  void OnCarCrash();
  void OnDriverCrash();
  void ApplyTimeScale(float scale);

  engine::Ref<GameController> _gameController;
  RaceStage _activeStage = RaceStage::Launch;
  int _levelMoney = 0;
  float _timer = 0.0f;  // game seconds of countdown elapsed
  engine::ListenerId _driverLostListener =
      0;  // OnDriverCrash on the OnDriverLost action while a crash waits for it
};

}  // namespace game
