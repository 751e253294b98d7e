#pragma once
// DriverController: the driver of one run. It rides at the car's seat until
// the car's crash throws it (ThrowBody) with the speed of the extraction
// upgrade, glides along the strip in a scripted flight pinned to x = 0 whose
// height sinks with the square of its speed, and below
// `_minimumAcceptableSpeed` turns into a physical ragdoll (ReleaseBody). Once
// the spine moves slower than `_failureSplineSpeed` the run is over:
// OnDriverLost fires once (the stage becomes Finished) and LostGame follows
// `gameLostDelay` real seconds later, whatever the time scale.
//
// It measures the run along the strip: the real distance is the spine's z
// since the start line (where the spine was in the countdown's last frame), the
// cumulative distance adds the start distance of the level the run began in.
// Both freeze once the stage is Finished. The distance labels, the money and
// the cameras reach the current driver through ActiveDriver(world).
//
// Walls treat it as a subject from the throw on: a fast enough driver breaks
// through and gains the wall's speed, a slow one crashes into the ragdoll.
//
// It sits on the root of the driver template, whose origin is at the feet;
// every rigid body below is a bone, made kinematic at creation and switched to
// dynamic at the release. The template's Animator (when it has one) shows the
// run: `_thrown` from the first flight step (its clip leans the whole body
// forward, the bones with it), `_flightSpeed` the share of the throw's speed
// left, `_ragdoll` from the release, when the looks settle back onto the bones.
// The poses turn only the looks' pivots, so they never move a physics bone.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/physics/rigidbody.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/core/tarvo_callback.h"
#include "game/core/wall_subject.h"

namespace game {

class DriverController final : public engine::Component, public IWallSubject {
 public:
  // --- The current run's driver
  static DriverController* ActiveDriver(
      engine::World& world);  // nullptr before the first driver's Start and once it is gone

  // --- Flight tuning (set on the driver template)
  float maximumAltitude = 10.0f;         // metres: the flight's height at (or above) the reference speed
  float friction = 10.0f;                // mph per second the flight loses
  float _minimumAcceptableSpeed = 5.0f;  // m/s: the flight ends below it; the lowest reference speed and
                                         // every bone's speed at the release
  float _failureSplineSpeed = 0.5f;      // m/s: the ragdoll is at rest once its spine is slower

  // --- Bones
  engine::Ref<engine::Rigidbody> spine;  // the root bone (set on the template); its z measures the distance
  engine::Rigidbody* Body() const { return spine.get(); }
  const std::vector<engine::Ref<engine::Rigidbody>>& bones() const {
    return _bones;
  }  // every rigid body of the driver, found at creation

  // --- Seat (set by the car's spawner)
  engine::Ref<engine::GameObject> carPivot;  // followed until the throw; empty: the driver stays where it is

  // --- State
  float currentAltitude = 0.0f;  // metres: the flight's height in its last step
  bool isThrown() const { return _throwed; }
  bool ragdollActive() const { return _ragdollActive; }

  // --- Actions
  void ThrowBody(float speedMph);  // starts the flight; called by the car's crash; a second call is ignored
  void ReleaseBody();  // every bone dynamic at (0, 0, _minimumAcceptableSpeed) m/s; ends the flight

  // --- Distances (metres)
  float GetRealDistance() const { return _driverRealDistance; }  // from the start line
  float GetCumulativeDistance() const {
    return _driverCumulativeStartDistance + _driverRealDistance;
  }  // along the strip

  // --- Events
  TarvoCallback* OnDriverLost() const;  // the global action; nullptr without a GlobalActionController

  // --- Wall subject
  void ChangeSpeed(float speedAmountMph) override;  // adds to the flight speed, never below 0
  bool IsActive() const override { return _throwed; }
  float GetSpeedMPH() const override;
  void CrashSubject() override;  // the ragdoll takes over at once
  SubjectTypes GetSubjectType() const override { return SubjectTypes::Driver; }

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Awake() override;        // finds and stills the bones
  void Start() override;        // becomes the active driver; the start line two frames later
  void Update() override;       // the flight step or the rest check; the start line during the countdown
  void FixedUpdate() override;  // the real distance
  void LateUpdate() override;   // riding in the seat

 private:
  engine::Routine StartUp();
  engine::Routine LoseAfterDelay(float realSeconds);
  void FlightStep(float dt);
  void CheckRest();
  bool IsGameStarted() const;
  RaceStage Stage() const;
  float SpineZ() const;
  float LevelStartDistance() const;
  void SetPose(int parameter, float value);

  // Animator parameters, found at creation (-1: no animator or no such parameter).
  struct PoseParameters {
    int thrown = -1, ragdoll = -1, flightSpeed = -1;
  };

  engine::Ref<GameController> _gameController;
  engine::Ref<GameManager> _gameManager;
  engine::Ref<engine::Animator> _animator;
  PoseParameters _pose;
  std::vector<engine::Ref<engine::Rigidbody>> _bones;
  float friction_mpss = 0.0f;  // m/s², `friction` converted once at creation
  float _initialSpeed = 0.0f;  // m/s: the reference speed of the flight's height
  float _speed = 0.0f;         // m/s: the flight speed
  bool _throwed = false;
  bool _ragdollActive = false;
  bool _calledLost = false;
  float _driverCumulativeStartDistance = 0.0f;  // metres along the strip where the run's first level starts
  float _driverStartRealDistance = 0.0f;        // the spine's z at the start line
  float _driverRealDistance = 0.0f;             // metres from the start line
};

}  // namespace game
