/*
 * Runs the car through a race: taps rev it on the launch gear, the start signal judges those revs,
 * and from then on touches shift gears or fire the nitrous. Stage changes decide which touch
 * listener is active. Update turns the active gear's curve, friction, backlash and boost into one
 * speed, and FixedUpdate moves the car by it. That speed is kept in metres per second, while gears
 * and judgements work in mph, so values are converted at each crossing. Gear limits must be cached
 * at game start before any zone is judged.
 */
#include "game/vehicle/vehicle_controller.h"

#include <algorithm>

#include "engine/data/reflector.h"
#include "game/core/global_action_controller.h"
#include "game/core/level_controller.h"
#include "game/core/level_manager.h"
#include "game/core/player_settings.h"
#include "game/core/unit_controller.h"
#include "game/driver/driver_controller.h"
#include "game/progression/incremental_parameter_controller.h"

namespace game {

void VehicleController::Reflect(engine::Reflector& r) {
  r.Require(GetComponent<GearBox>() != nullptr, "", "the car needs a GearBox on the same object");
  r.Field("currentGear", currentGear);
  r.Field("launchAccelerationFactor", launchAccelerationFactor);
  r.Field("launchDeceleration", launchDeceleration);
  r.Field("friction", friction);
  r.Field("gearDownDelay", gearDownDelay);
  r.Field("backlashThreshold", backlashThreshold);
  r.Field("maxSpeedBacklash", maxSpeedBacklash);
  r.Field("nosRange", nosRange);
  r.Field("nosStartSpeed", nosStartSpeed);
  r.Field("nosSpeedBoost", nosSpeedBoost);
  r.Field("nosDuration", nosDuration);
  r.Field("nosRecoverDuration", nosRecoverDuration);
  r.Method("IncreaseGear", &VehicleController::IncreaseGear);
  r.Method("DecreaseGear", &VehicleController::DecreaseGear);
}

// --- Helpers ---------------------------------------------------------------

float VehicleController::Now() const {
  return world().time.time();
}

RaceStage VehicleController::Stage() const {
  // Without a game manager, as before StartUp has run, the car counts as being in the launch
  // stage.
  return _gameManager ? _gameManager->ActiveStage() : RaceStage::Launch;
}

GlobalActionController* VehicleController::Actions() const {
  return GlobalActionController::Instance(world());
}

// Content refuses a car without gears; a car built in code without them still answers with a neutral gear.
std::vector<Gear>& VehicleController::gears() const {
  return _gearBox ? _gearBox->gears : _noGears;
}
Gear& VehicleController::launchGear() const {
  return _gearBox ? _gearBox->launchGear : _noGear;
}

// During the launch the countdown's gear answers whatever currentGear says; it also stands in when
// the index is outside the list.
Gear& VehicleController::GetActiveGear() const {
  const bool geared = currentGear >= 0 && currentGear < static_cast<int>(gears().size());
  return Stage() == RaceStage::Launch || !geared ? launchGear()
                                                 : gears()[static_cast<std::size_t>(currentGear)];
}

float VehicleController::GetSpeedMPH() const {
  return UnitController::ConvertMpsToMph(world(), _speed);
}

int VehicleController::DurabilityLevel() const {
  if (!_durabilityRanks || _durabilityRanks->ranks.empty()) return 0;
  return _durabilityRanks->ranks.front().level();
}

bool VehicleController::GetGas() const {
  // In the launch stage this is true only between a tap and the Update that uses it up.
  return Stage() == RaceStage::Car || _taped;
}

bool VehicleController::IsNosActive() const {
  return Now() - _nosStartTime < nosDuration;
}

float VehicleController::NosLevel() const {
  if (nosRecoverDuration <= 0.0f) return IsNosActive() ? 0.0f : 1.0f;
  // Recovery starts when the burn ends. With a burn from t = 10 lasting 2 s and a recovery of 4 s,
  // t = 13 gives (13 - 12) / 4 = 0.25; during the burn the value is negative and clamps to 0.
  return std::clamp((Now() - (_nosStartTime + nosDuration)) / nosRecoverDuration, 0.0f, 1.0f);
}

float VehicleController::NosLeftAmount() const {
  if (!(nosDuration > Now() - _nosStartTime)) return 0.0f;
  return std::clamp((Now() - _nosStartTime) / nosDuration, 0.0f, 1.0f);
}

// --- Lifecycle -------------------------------------------------------------

void VehicleController::Awake() {
  Singleton::Awake();
  _gearBox = GetComponent<GearBox>();
  ENGINE_FAIL_IF(!_gearBox, *this, "VEHICLE", "the car needs a GearBox on the same object");
  for (std::size_t i = 0; i < gears().size(); ++i) gears()[i].gearIndex = static_cast<int>(i);
  _nosStartTime = -nosDuration;  // no burn at t = 0; the first recovery ends at nosRecoverDuration
}

void VehicleController::Start() {
  StartRoutine(StartUp());
}

engine::Routine VehicleController::StartUp() {
  _gameController = GameController::Instance(world());
  _gameManager = GameManager::Instance(world());
  // The listeners are added before the waits below, so an event raised during those frames is not
  // missed.
  if (_gameManager)
    Listen(_gameManager->OnRaceStatusChanged, [this](RaceStage stage) { OnRaceStatusChanged(stage); });
  if (_gameController) {
    Listen(_gameController->OnNewLevelLoaded, [this] { OnNewLevelLoaded(); });
    Listen(_gameController->OnGameStarted, [this] { GameStarted(); });
  }
  _body = GetComponent<engine::Rigidbody>();
  _durabilityRanks = RankController::Instance(world());
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  StartRoutine(SetupCar());
}

engine::Routine VehicleController::SetupCar() {
  co_await engine::NextFrame{};
  if (LevelManager* levels = LevelManager::Instance(world()); levels && levels->ActiveLevelController) {
    const glm::vec3 start = levels->ActiveLevelController->carStartPoint();
    // The transform and the body are both moved, since FixedUpdate continues from the body's
    // position when there is one.
    transform().SetPosition(start);
    if (_body) _body->MovePosition(start);
  }
  _isCrashed = false;
  currentGear = 0;
  _speed = 0.0f;
  _lastGearSwitchTime = Now();
}

void VehicleController::OnNewLevelLoaded() {
  // A level loaded without a crash leaves the car where it is; only a crashed car is put back at
  // the start.
  if (_isCrashed) StartRoutine(SetupCar());
}

void VehicleController::GameStarted() {
  ENGINE_FAIL_IF(!_gearBox || gears().empty(), *this, "VEHICLE",
                 "the race cannot start: the car has no gears");
  // Caching comes before Activate, which draws the cached zones, and takes in upgrades bought
  // since the last race.
  launchGear().CacheVariables();
  for (Gear& gear : gears()) gear.CacheVariables();
  _maximumUnlockedGearIndex = 0;
  // The last unlocked gear in the list wins. The index comes from the numbering done in Awake, and
  // stays 0 if none is unlocked.
  for (const Gear& gear : gears())
    if (gear.IsUnlocked()) _maximumUnlockedGearIndex = gear.gearIndex;
  launchGear().Activate();
}

void VehicleController::OnDestroy() {
  SubscribeTap(false);
  SubscribeFingerDown(false);
}

// --- Input -----------------------------------------------------------------

void VehicleController::SubscribeTap(bool on) {
  // The stored listener id doubles as the subscribed flag, with 0 for none, so repeated calls with
  // the same value neither add a second listener nor remove one twice.
  engine::TouchInput& touch = engine::TouchInputOf(world());
  if (on && !_tapListener)
    _tapListener = Listen(touch.OnFingerTap, [this](const engine::Finger& f) {
      if (TakesTouch(f)) LaunchFingerTap(&f);
    });
  if (!on && _tapListener) {
    touch.OnFingerTap.Remove(_tapListener);
    _tapListener = 0;
  }
}

void VehicleController::SubscribeFingerDown(bool on) {
  engine::TouchInput& touch = engine::TouchInputOf(world());
  if (on && !_fingerDownListener)
    _fingerDownListener = Listen(touch.OnFingerDown, [this](const engine::Finger& f) {
      if (TakesTouch(f)) GearFingerChecker(&f);
    });
  if (!on && _fingerDownListener) {
    touch.OnFingerDown.Remove(_fingerDownListener);
    _fingerDownListener = 0;
  }
}

bool VehicleController::TakesTouch(const engine::Finger& finger) const {
  return !finger.startedOverTouchTarget && !world().time.paused();
}

void VehicleController::LaunchFingerTap(const engine::Finger*) {
  // The tap is only noted here and used by the next Update, so several taps before that update
  // count as one.
  _taped = true;
}

void VehicleController::GearFingerChecker(const engine::Finger* finger) {
  // One judged speed serves both questions, so the nitrous and the shift see the same needle. A
  // touch that fires the nitrous does not also shift.
  const float judged = JudgedSpeedMPH(finger);
  if (CanActivateNosAt(judged)) {
    _nosStartTime = Now();
    if (GlobalActionController* actions = Actions()) actions->OnNosStart.Invoke();
    return;
  }
  IncreaseGearJudgedAt(judged);
}

float VehicleController::JudgedSpeedMPH(const engine::Finger* finger) const {
  const PlayerSettingValues& settings = PlayerSettingsOf(world()).values();
  if (!finger || settings.tapLatencyMs <= 0) return GetSpeedMPH();
  // The lookup goes back from the moment the finger landed by the player's latency setting. The
  // history holds metres per second, hence the conversion after it, and the current speed is the
  // answer when this gear has no record.
  const float speed = _needle.SpeedAt(finger->downTime - settings.tapLatencySeconds(), currentGear, _speed);
  return UnitController::ConvertMpsToMph(world(), speed);
}

engine::Routine VehicleController::EnableInput() {
  co_await engine::NextFrame{};  // afterLaunchInputDelay is read by design but the wait stays one frame
  while (ShiftInputHeld()) co_await engine::NextFrame{};
  // Only while the race still runs: a crash in that frame leaves the input off.
  if (Stage() == RaceStage::Car) SubscribeFingerDown(true);
}

// --- Stages ----------------------------------------------------------------

void VehicleController::OnRaceStatusChanged(RaceStage stage) {
  switch (stage) {
    case RaceStage::Launch:
      // Taps rev the car only in the launch stage; LaunchJudgement drops this listener and has the
      // gear input enabled in its place.
      SubscribeTap(true);
      break;
    case RaceStage::Car:
      LaunchJudgement();
      break;
    case RaceStage::Driver:
      SubscribeFingerDown(false);
      break;
    case RaceStage::Finished:
      break;
  }
}

void VehicleController::LaunchJudgement() {
  if (!_gearBox || gears().empty()) return;
  // The launch speed stands for engine revs, not motion, so it must be read and judged before it
  // is set to zero below. The car then starts from the zone's effect alone: an effect of 10 mph
  // starts it at 10 mph, if the gear's top speed allows, and a negative one leaves it at 0.
  const float revs = GetSpeedMPH();
  const Zone zone = launchGear().GetZone(revs);
  const float effect = launchGear().EffectOf(zone);
  // This reads the live speed, so it has to run before the reset on the next line.
  KeepJudgement(launchGear());
  _speed = 0.0f;
  gears()[currentGear].Activate();
  ChangeSpeed(effect);
  RaiseGearEvents(0, zone, true);
  StartRoutine(EnableInput());
  SubscribeTap(false);
}

void VehicleController::RaiseGearEvents(int gear, Zone zone, bool withZoneEvent) {
  // The car's own event goes out even when there is no global action controller. The zone event is
  // left out for downshifts, which are not judged.
  OnGearChanged.Invoke(gear, zone);
  GlobalActionController* actions = Actions();
  if (!actions) return;
  actions->OnGearChanged.Invoke();
  if (!withZoneEvent) return;
  switch (zone) {
    case Zone::Right:
      actions->OnGearChangeSuccess.Invoke();
      break;
    case Zone::Wrong:
      actions->OnGearChangeFailed.Invoke();
      break;
    case Zone::Neutral:
      actions->OnGearChangeNeutral.Invoke();
      break;
  }
}

void VehicleController::KeepJudgement(const Gear& judged) {
  _lastJudgement = {judged.CalculateNormalizedSpeed(GetSpeedMPH()), judged.greenZoneCached,
                    _lastJudgement.serial + 1};
}

// --- Gears -----------------------------------------------------------------

void VehicleController::IncreaseGear() {
  IncreaseGearJudgedAt(GetSpeedMPH());
}

void VehicleController::IncreaseGearJudgedAt(float speedMph) {
  // In the last gear, or when the next one is still locked, the call does nothing: no judgement,
  // no event and no speed change.
  if (!_gearBox || currentGear >= static_cast<int>(gears().size()) - 1) return;
  if (!gears()[currentGear + 1].IsUnlocked()) return;
  const Gear& leaving = gears()[currentGear];
  const Zone zone = leaving.GetZone(speedMph);
  const float effect = leaving.EffectOf(zone);
  // The judgement belongs to the gear being left, so it is stored before the index moves and the
  // speed changes.
  KeepJudgement(leaving);
  ++currentGear;
  gears()[currentGear].Activate();
  _lastGearSwitchTime = Now();
  // The index has already moved, so the result is limited by the new gear. Leaving a gear that
  // tops out at 60 mph at 58 with an effect of 5 gives 63 if the new top is 90; limited by the old
  // gear it would stop at 60.
  ChangeSpeed(effect);
  RaiseGearEvents(currentGear, zone, true);
}

void VehicleController::DecreaseGear() {
  if (currentGear < 1) return;
  --currentGear;
  gears()[currentGear].Activate();
  // Restarting the timer makes a further automatic downshift wait the full gearDownDelay again.
  _lastGearSwitchTime = Now();
  RaiseGearEvents(currentGear, Zone::Neutral, false);
}

void VehicleController::ChangeSpeed(float speedAmountMph) {
  _speed += UnitController::ConvertMphToMps(world(), speedAmountMph);
  const bool geared = currentGear >= 0 && currentGear < static_cast<int>(gears().size());
  // The gear is picked by index alone, not by stage as in GetActiveGear.
  const Gear& gear = geared ? gears()[static_cast<std::size_t>(currentGear)] : launchGear();
  const float top = UnitController::ConvertMphToMps(world(), gear.GetMaxSpeed());
  // The inner max keeps the upper bound from falling below the lower one, for which std::clamp is
  // undefined.
  _speed = std::clamp(_speed, 0.0f, std::max(0.0f, top));
}

// --- Judgements ------------------------------------------------------------

Zone VehicleController::GetCurrentZone() const {
  // With no higher gear to shift to, the zone tells whether the nitrous can be fired instead.
  if (IsGearMaxed()) return CanActivateNos() ? Zone::Right : Zone::Neutral;
  return GetActiveGear().GetZone(GetSpeedMPH());
}

bool VehicleController::CanActivateNos() const {
  return CanActivateNosAt(GetSpeedMPH());
}

bool VehicleController::CanActivateNosAt(float speedMph) const {
  if (!IsGearMaxed()) return false;
  if (Now() - _nosStartTime < nosDuration) return false;
  const Gear& g = GetActiveGear();
  const float range = g.maxSpeedCached - g.MinSpeed;
  if (range <= 0.0f) return false;
  // This fraction is not clamped, unlike CalculateNormalizedSpeed, so speeds outside the gear's
  // range are not pulled to 0 or 1. For a range of 100 to 200 mph, a start of 0.5 and a nosRange
  // of 0.2, the window runs from 150 up to but not including 170 mph.
  const float m = (speedMph - g.MinSpeed) / range;
  if (!(nosStartSpeed <= m && m < nosStartSpeed + nosRange)) return false;
  // Comparing with a value just under 1 leaves room for rounding; a recovery of 4 s passes after
  // about 3.996 s.
  return NosLevel() > 0.999f;
}

bool VehicleController::ShouldTapForSuccess(float offset) const {
  const Gear& g = GetActiveGear();
  const float n = g.CalculateNormalizedSpeed(GetSpeedMPH());
  const ZoneValue& green = g.greenZoneCached;
  // In the race a tap is right inside the green zone, entered a little late by the offset.
  if (Stage() != RaceStage::Launch) return green.MinLimit + offset < n && n < green.MaxLimit;
  if (g.redZonesCached.empty()) return false;
  const ZoneValue& red = g.redZonesCached.front();
  // In the launch a tap raises the revs, so the answer is yes while they are too low. With a first
  // red zone of 0.4 to 0.5, a green zone of 0.5 to 0.7 and no offset, 0.3 and 0.45 say tap, while
  // 0.6 and 0.8 say wait.
  if (n < red.MinLimit) return true;
  if (green.MinLimit + offset < n && n < green.MaxLimit - offset) return false;
  return red.MinLimit <= n && n < red.MaxLimit;
}

// --- Crash -----------------------------------------------------------------

void VehicleController::CrashSubject() {
  // This flag is what lets the next level load put the car back at its start.
  _isCrashed = true;
  // The driver flies with the speed of its own upgrade, not the car's.
  if (DriverController* driver = DriverController::ActiveDriver(world()))
    driver->ThrowBody(DriverThrowSpeedMph(*driver));
  // The driver is thrown and the car stopped before the crash is announced, so listeners already
  // find the car's speed at 0.
  _speed = 0.0f;
  if (GlobalActionController* actions = Actions()) actions->OnCarCrash.Invoke();
}

float VehicleController::DriverThrowSpeedMph(const DriverController& driver) const {
  if (const IncrementalParameterController* upgrades = IncrementalParameterController::Instance(world()))
    return upgrades->extraction.LevelValue();
  driver.LogError("DRIVER", "no IncrementalParameterController; thrown at 0 mph");
  return 0.0f;
}

// --- The speed model and the motion ---------------------------------------

void VehicleController::Update() {
  if (!_gearBox || gears().empty() || !_gameController || !_gameController->IsGameStarted()) return;
  const RaceStage stage = Stage();
  // After the crash the driver's flight takes over, and the car's speed is no longer simulated.
  if (stage != RaceStage::Launch && stage != RaceStage::Car) return;
  engine::World& w = world();
  const float dt = w.time.deltaTime();
  const bool launch = stage == RaceStage::Launch;
  const Gear& g = launch ? launchGear() : gears()[currentGear];
  // In the race the gas is always on; in the launch only a frame with a tap accelerates.
  const float gas = launch ? (_taped ? 1.0f : 0.0f) : 1.0f;

  const float a = g.GetAccelerationForSpeed(GetSpeedMPH(), !launch);
  _acceleration = UnitController::ConvertMPHStoMPSS(w, a);
  if (launch) {
    if (_taped) {
      // Clearing the flag limits each tap to one frame of boosted acceleration. Frames without a
      // tap let the revs sink by launchDeceleration, on top of the friction below.
      _taped = false;
      _acceleration *= launchAccelerationFactor;
    } else {
      _speed -= UnitController::ConvertMPHStoMPSS(w, launchDeceleration) * dt;
    }
  }
  _speed += gas * _acceleration * dt - UnitController::ConvertMPHStoMPSS(w, friction) * dt;

  const float n = g.CalculateNormalizedSpeed(GetSpeedMPH());
  const float top = UnitController::ConvertMphToMps(w, g.GetMaxSpeed());
  const float bottom = UnitController::ConvertMphToMps(w, g.MinSpeed);
  const bool burning = nosDuration > Now() - _nosStartTime;
  // Near the top of the gear the needle shakes: each update takes off a random share of the speed.
  // At 50 m/s, limits of 0.02 and 0.04 take off 1 to 2 m/s. A burn suspends this so that it does
  // not eat the boost.
  if (n >= backlashThreshold && !burning)
    _speed -= _speed * w.random.Range(maxSpeedBacklash.x, maxSpeedBacklash.y);
  // The boost adds the top speed's mph number as metres per second: kept as tuned.
  if (burning) _speed += nosSpeedBoost * g.GetMaxSpeed() * dt;
  // Clamping comes after all the changes above, so the downshift test and the needle record see a
  // speed within the gear's limits.
  _speed = std::clamp(_speed, 0.0f, std::max(0.0f, top));
  // The delay gives the car time to gain speed after a shift that landed below the new gear's
  // range. In gear 0 the call does nothing.
  if (_speed < bottom && Now() - _lastGearSwitchTime > gearDownDelay) DecreaseGear();
  // Recording last stores the gear that holds after a possible downshift, which matters because
  // the history is searched by gear. Unscaled time keeps the records comparable with the finger's
  // real landing time.
  if (stage == RaceStage::Car) _needle.Record(w.time.unscaledTimeExact(), currentGear, _speed);
}

void VehicleController::FixedUpdate() {
  // In the launch stage the speed is only revs, so the car must not move by it.
  if (Stage() != RaceStage::Car) return;
  const float step = world().time.fixedDeltaTime;
  const glm::vec3 here = _body ? _body->position() : transform().position();
  // At 30 m/s and a step of 0.02 s the car advances 0.6 m.
  const glm::vec3 next = here + transform().forward() * _speed * step;
  if (_body)
    _body->MovePosition(next);
  else
    transform().SetPosition(next);
}

}  // namespace game
