#pragma once
// LocomotionRunnerController: a runner whose animation moves it (root motion
// on its Animator). It only feeds the animator: `movementSpeed` to the speed
// parameter every frame, and a steering value (0 full left, 0.5 straight, 1
// full right) to the steering parameter while a finger is down: the finger's
// sideways distance from where it touched, full at `maxHorizontalInputClamp`
// pixels. Without a finger the steering eases back to straight; with
// `straightenToInitialRotation` it steers the character back to its first
// heading instead (against the turn while it is more than
// `straightenDecreaseStartAngle` off, then easing out, and snapping exactly
// straight once the steering is centred). The heading may be held within
// `maxRotation` of the first one and x within the strip `movementRange` wide.
#include <string>

#include <glm/glm.hpp>

#include "engine/animation/animator.h"
#include "engine/data/reflector.h"
#include "engine/input/finger.h"

namespace game {

class LocomotionRunnerController final : public engine::Component {
 public:
  // --- Content: the animator's parameters
  std::string speedParameter = "_speed";
  std::string horizontalParameter = "_horizontal";  // 0 .. 1, 0.5 straight
  float movementSpeed = 1.0f;                       // written to the speed parameter

  // --- Content: steering
  float maxHorizontalInputClamp = 100.0f;  // pixels of finger travel for full steering
  float horizontalDeceleration = 2.0f;     // per second back to 0.5 without a finger
  bool clampHorizontalAlignment = false;   // keep x on the strip
  float movementRange = 500.0f;            // m, the strip's width about 0
  bool clampRotation = false;              // keep the heading within maxRotation
  float maxRotation = 45.0f;               // degrees either side of the first heading
  bool straightenToInitialRotation = false;
  float straightenDecreaseStartAngle = 10.0f;  // degrees off where straightening eases out
  float straightenSpeed = 1.0f;                // per second of steering while straightening

  // --- State
  float horizontalValue() const { return _horizontalValue; }
  bool isTouching() const { return _isTouching; }
  // Degrees from the first heading about the vertical, positive when turned to the right.
  float HeadingAngle() const;

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;       // the animator, the first heading; listens to fingers
  void Update() override;      // the speed, and steering back without a finger
  void LateUpdate() override;  // the strip and heading limits, after the animation moved it

 private:
  void OnFingerUpdate(const engine::Finger& finger);
  void SetSteering(float value);
  void Straighten(float dt);

  engine::Animator* _animator = nullptr;
  float _horizontalValue = 0.5f;
  glm::vec3 _initialForward{0.0f, 0.0f, 1.0f};
  bool _isTouching = false;
};

}  // namespace game
