#include "game/driver/driver_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "game/core/driver_camera.h"
#include "game/core/global_action_controller.h"
#include "game/core/level_manager.h"
#include "game/core/remote_parameters.h"
#include "game/core/singleton.h"
#include "game/core/unit_controller.h"

namespace game {
namespace {

constexpr const char* kTag = "DRIVER";

// The world slot of the active driver; a type of its own so that it shares no key with a singleton.
struct ActiveDriverSlot {};

engine::ObjectId& ActiveSlot(engine::World& world) {
  return world.SingletonSlot<ActiveDriverSlot>();
}

}  // namespace

DriverController* DriverController::ActiveDriver(engine::World& world) {
  return ResolveLive<DriverController>(world, ActiveSlot(world));
}

void DriverController::Reflect(engine::Reflector& r) {
  r.Field("maximumAltitude", maximumAltitude);
  r.Field("friction", friction);
  r.Field("spine", spine);
  r.Field("_minimumAcceptableSpeed", _minimumAcceptableSpeed);
  r.Field("_failureSplineSpeed", _failureSplineSpeed);
}

// --- Readings ----------------------------------------------------------------

bool DriverController::IsGameStarted() const {
  return _gameController && _gameController->IsGameStarted();
}

RaceStage DriverController::Stage() const {
  return _gameManager ? _gameManager->ActiveStage() : RaceStage::Launch;
}

// Without a spine the root stands in, so the distances stay readable.
float DriverController::SpineZ() const {
  return (spine ? spine->transform() : transform()).position().z;
}

TarvoCallback* DriverController::OnDriverLost() const {
  GlobalActionController* actions = GlobalActionController::Instance(world());
  return actions ? &actions->OnDriverLost : nullptr;
}

float DriverController::GetSpeedMPH() const {
  return UnitController::ConvertMpsToMph(world(), _speed);
}

float DriverController::LevelStartDistance() const {
  const LevelManager* levels = LevelManager::Instance(world());
  if (levels && levels->ActiveLevelController) return levels->ActiveLevelController->LevelStartDistance();
  LogWarning(kTag, "no active level two frames after creation; the run starts at 0 m");
  return 0.0f;
}

// --- Lifecycle -----------------------------------------------------------------

void DriverController::Awake() {
  for (engine::Rigidbody* bone : gameObject().GetComponentsInChildren<engine::Rigidbody>(true)) {
    bone->SetKinematic(true);
    _bones.emplace_back(bone);
  }
  friction_mpss = UnitController::ConvertMPHStoMPSS(world(), friction);
  if (engine::Animator* animator = GetComponent<engine::Animator>()) {
    _animator = engine::Ref<engine::Animator>(animator);
    _pose = {animator->ParameterIndex("_thrown"), animator->ParameterIndex("_ragdoll"),
             animator->ParameterIndex("_flightSpeed")};
  }
  if (!spine) LogWarning(kTag, "no spine; the distances follow the driver's root");
}

void DriverController::Start() {
  StartRoutine(StartUp());
}

// The level and the car settle in the frames after a spawn, so the start line is read two frames on.
engine::Routine DriverController::StartUp() {
  ActiveSlot(world()) = id();
  _gameController = GameController::Request(world());
  _gameManager = GameManager::Request(world());
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  _driverStartRealDistance = SpineZ();
  _driverCumulativeStartDistance = LevelStartDistance();
}

void DriverController::Update() {
  if (!IsGameStarted()) return;
  if (_throwed && _ragdollActive)
    CheckRest();
  else if (_throwed)
    FlightStep(world().time.deltaTime());
  if (Stage() == RaceStage::Launch) _driverStartRealDistance = SpineZ();
}

void DriverController::FixedUpdate() {
  if (IsGameStarted() && Stage() != RaceStage::Finished)
    _driverRealDistance = SpineZ() - _driverStartRealDistance;
}

void DriverController::LateUpdate() {
  if (!_throwed && carPivot) transform().SetPosition(carPivot->transform().position());
}

// --- Flight ----------------------------------------------------------------------

void DriverController::ThrowBody(float speedMph) {
  if (_throwed) return;
  const float throwSpeed = UnitController::ConvertMphToMps(world(), speedMph);
  _initialSpeed = std::max(throwSpeed, _minimumAcceptableSpeed);
  _speed = throwSpeed;
  _throwed = true;
  if (DriverCamera* pivot = DriverCamera::Request(world())) pivot->ConnectToDriver(false);
}

// Full height while at or above the reference speed (a wall can push it above), sinking with the square of
// the speed left; a reference speed of 0 gives no height rather than a height that is not a number.
void DriverController::FlightStep(float dt) {
  const float ratio = _speed / _initialSpeed;
  currentAltitude = maximumAltitude * std::min(ratio * ratio, 1.0f);
  if (std::isnan(currentAltitude)) currentAltitude = 0.0f;
  transform().SetPosition({0.0f, currentAltitude, transform().position().z + _speed * dt});
  // From the step that first moves the body, so the throw's lean starts with the flight.
  SetPose(_pose.thrown, 1.0f);
  SetPose(_pose.flightSpeed, std::min(ratio, 1.0f));
  _speed = std::max(_speed - dt * friction_mpss, 0.0f);
  if (_speed < _minimumAcceptableSpeed) {
    ReleaseBody();
    _speed = 0.0f;
  }
}

void DriverController::ReleaseBody() {
  if (DriverCamera* pivot = DriverCamera::Request(world())) pivot->ConnectToDriver(true);
  for (const engine::Ref<engine::Rigidbody>& bone : _bones) {
    if (!bone) continue;
    bone->SetKinematic(false);
    bone->SetVelocity({0.0f, 0.0f, _minimumAcceptableSpeed});
  }
  SetPose(_pose.ragdoll, 1.0f);
  _ragdollActive = true;
}

void DriverController::SetPose(int parameter, float value) {
  if (_animator) _animator->SetFloat(parameter, value);
}

// --- Rest --------------------------------------------------------------------------

void DriverController::CheckRest() {
  if (_calledLost) return;
  const float spineSpeed = spine ? glm::length(spine->velocity()) : 0.0f;
  if (!(spineSpeed < _failureSplineSpeed)) return;
  _calledLost = true;
  StartRoutine(LoseAfterDelay(RemoteParameters::Current(world()).gameLostDelay));
  if (TarvoCallback* lost = OnDriverLost()) lost->Invoke();
}

// Real seconds, so that a frozen game (the tutorial's time scale 0) still ends.
engine::Routine DriverController::LoseAfterDelay(float realSeconds) {
  co_await engine::RealSeconds{realSeconds};
  if (_gameController) _gameController->LostGame();
}

// --- Wall subject --------------------------------------------------------------------

void DriverController::ChangeSpeed(float speedAmountMph) {
  _speed += UnitController::ConvertMphToMps(world(), speedAmountMph);
  if (_speed <= 0.0f) _speed = 0.0f;
}

void DriverController::CrashSubject() {
  ReleaseBody();
  _speed = 0.0f;
}

}  // namespace game
