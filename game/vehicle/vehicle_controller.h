#pragma once
// VehicleController: the car and its speed model — revving by taps during the
// countdown, the launch judged at the start signal, shifting up by tapping
// while the needle is in the green zone, falling back a gear when too slow,
// the backlash near the top of a gear, the nitrous burn (NOS) in the top gear,
// and the crash when a wall stops it.
//
// Units: the speed `_speed` is metres per second; every designer value (gear
// speeds, effects, friction, deceleration) is mph or mph per second and is
// converted at each use. Per-frame work runs on scaled game time, so at time
// scale 0 the speed and the timers freeze while touches are still judged.
// Motion is applied in the physics step through a kinematic body, and only in
// the Car stage.
//
// Touches are judged against the needle when the finger landed, less the
// player's calibrated tap latency (PlayerSettings): a short history of the
// needle answers for that moment. With a latency of 0 the needle is read as it
// stands when the touch is handled. Touches that began on a button, and any
// while the world is paused, are not the car's.
//
// Events: OnGearChanged(gear, zone) is its own; the others are global actions
// (OnGearChanged without arguments, OnGearChangeSuccess/Failed/Neutral,
// OnCarCrash, OnNosStart) so scene bindings hear them by name.
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/input/touch_input.h"
#include "engine/physics/rigidbody.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/core/singleton.h"
#include "game/core/wall_subject.h"
#include "game/progression/rank_controller.h"
#include "game/vehicle/gear_box.h"
#include "game/vehicle/needle_history.h"

namespace game {

class DriverController;

class GlobalActionController;

class VehicleController final : public Singleton<VehicleController>, public IWallSubject {
 public:
  // --- State
  int currentGear = 0;         // index into gears() of the current race gear
  float _speed = 0.0f;         // metres per second
  float _acceleration = 0.0f;  // metres per second squared, last computed

  // --- Tuning (mph and seconds)
  float launchAccelerationFactor = 1.0f;  // multiplies the launch gear's acceleration in a frame after a tap
  float launchDeceleration = 1.0f;        // mph per second lost during the countdown in frames without a tap
  float friction = 0.0f;                  // mph per second lost in the launch and car stages
  float gearDownDelay = 1.0f;             // seconds a gear change blocks falling back a gear
  float backlashThreshold = 0.0f;         // normalised speed (0…1) from which the backlash applies
  glm::vec2 maxSpeedBacklash{
      5.0f, 10.0f};            // bounds of the random fraction of the speed the backlash removes per frame
  float nosRange = 0.2f;       // width of the NOS window, normalised speed
  float nosStartSpeed = 0.8f;  // lower edge of the NOS window, normalised speed
  float nosSpeedBoost = 0.1f;  // NOS gain per second, a fraction of the top speed's mph number in m/s
  float nosDuration = 3.0f;    // seconds a burn lasts
  float nosRecoverDuration = 3.0f;  // seconds after a burn until NOS is available again

  // --- First run
  // While it answers true, the race's shift input is not taken up yet (the first-run tutorial holds it
  // back until its gear step has begun); empty or false: the input follows one frame after the start.
  std::function<bool()> holdShiftInput;
  bool ShiftInputHeld() const { return holdShiftInput && holdShiftInput(); }

  // --- Events
  engine::Event<int, Zone> OnGearChanged;  // (new gear, zone): start signal, shift up, gear down

  // --- Gears
  std::vector<Gear>& gears() const;
  Gear& launchGear() const;
  Gear& GetActiveGear() const;  // the launch gear during Launch, else the current gear
  bool IsGearMaxed() const { return currentGear == _maximumUnlockedGearIndex; }
  int maximumUnlockedGearIndex() const { return _maximumUnlockedGearIndex; }

  // --- Readings
  float GetSpeedMPH() const override;
  Zone GetCurrentZone() const;
  bool IsCrashed() const { return _isCrashed; }
  void SetCrashed(bool crashed) { _isCrashed = crashed; }
  bool IsNosActive() const;
  float NosLevel() const;       // 0 during a burn, rising to 1 over the recovery
  float NosLeftAmount() const;  // elapsed fraction of the active burn, else 0
  int DurabilityLevel() const;  // the car rank's level
  bool GetGas() const;

  // Where the needle stood in the gear that was last judged (the launch or a shift up), for the rating word.
  struct Judgement {
    float needle = 0.0f;  // normalised speed of the judged gear at the tap, 0…1
    ZoneValue green;      // that gear's green zone then
    int serial = 0;       // counts the judgements, so a listener tells a new one from a gear lost
  };
  const Judgement& lastJudgement() const { return _lastJudgement; }

  // --- Decisions
  bool CanActivateNos() const;
  bool CanActivateNosAt(float speedMph) const;  // the NOS rule with the needle at that speed
  float JudgedSpeedMPH(
      const engine::Finger* finger) const;       // the needle when the finger landed, less the latency
  bool ShouldTapForSuccess(float offset) const;  // the tap advice for the tutorial and the bot

  // --- Actions
  void IncreaseGear();
  void IncreaseGearJudgedAt(float speedMph);  // a shift up judged with the needle at that speed
  void DecreaseGear();
  void ChangeSpeed(float speedAmountMph) override;  // clamped to 0 … the current gear's top speed
  void LaunchFingerTap(const engine::Finger* finger = nullptr);
  void GearFingerChecker(const engine::Finger* finger = nullptr);

  // --- Wall subject
  bool IsActive() const override { return true; }
  void CrashSubject() override;
  SubjectTypes GetSubjectType() const override { return SubjectTypes::Car; }

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Awake() override;
  void Start() override;
  void Update() override;       // the speed model
  void FixedUpdate() override;  // the motion
  void OnDestroy() override;

 private:
  engine::Routine StartUp();
  engine::Routine SetupCar();
  engine::Routine EnableInput();
  void OnRaceStatusChanged(RaceStage stage);
  float DriverThrowSpeedMph(
      const DriverController& driver) const;  // the extraction upgrade's; 0 without upgrades
  void OnNewLevelLoaded();
  void GameStarted();
  void LaunchJudgement();
  void RaiseGearEvents(int gear, Zone zone, bool withZoneEvent);
  void KeepJudgement(const Gear& judged);
  float Now() const;  // game seconds since start
  RaceStage Stage() const;
  GlobalActionController* Actions() const;
  void SubscribeTap(bool on);
  void SubscribeFingerDown(bool on);
  bool TakesTouch(const engine::Finger& finger) const;

  engine::Ref<GearBox> _gearBox;
  mutable Gear _noGear;  // what a car without a gear box answers with
  mutable std::vector<Gear> _noGears;
  engine::Ref<GameManager> _gameManager;
  engine::Ref<GameController> _gameController;
  engine::Ref<engine::Rigidbody> _body;
  engine::Ref<RankController> _durabilityRanks;  // its first rank is the car's durability
  float _lastGearSwitchTime = 0.0f;
  bool _isCrashed = false;
  int _maximumUnlockedGearIndex = 0;
  bool _taped = false;
  float _nosStartTime = 0.0f;
  NeedleHistory _needle;
  Judgement _lastJudgement;
  engine::ListenerId _tapListener = 0;
  engine::ListenerId _fingerDownListener = 0;
};

}  // namespace game
