/*
 * Turns finger travel or, with no finger down, the character's heading into a steering value from
 * 0 to 1 for the animator. The finger events subscribed in Start set the value directly; otherwise
 * Update moves it over time through Straighten. Both paths end in SetSteering, which keeps the
 * stored value and the animator's parameter equal. LateUpdate then limits position and heading.
 * Angles are measured from the forward direction saved in Start, so that has to be taken before
 * they mean anything.
 */
#include "game/toolkit/locomotion_runner_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/input/touch_input.h"

namespace game {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Stops exactly at `to` instead of overshooting, so callers can wait for the target to be reached.
// The step must not be negative.
float MoveTowards(float from, float to, float step) {
  return from < to ? std::min(from + step, to) : std::max(from - step, to);
}

// The direction must have a length and must not be vertical, or no rotation can be built from it
// and kUp.
glm::quat Heading(const glm::vec3& forward) {
  return glm::quatLookAtLH(glm::normalize(forward), kUp);
}

}  // namespace

void LocomotionRunnerController::Reflect(engine::Reflector& r) {
  r.Field("speedParameter", speedParameter);
  r.Field("horizontalParameter", horizontalParameter);
  r.Field("movementSpeed", movementSpeed);
  r.Field("maxHorizontalInputClamp", maxHorizontalInputClamp);
  r.Field("horizontalDeceleration", horizontalDeceleration);
  r.Field("clampHorizontalAlignment", clampHorizontalAlignment);
  r.Field("movementRange", movementRange);
  r.Field("clampRotation", clampRotation);
  r.Field("maxRotation", maxRotation);
  r.Field("straightenToInitialRotation", straightenToInitialRotation);
  r.Field("straightenDecreaseStartAngle", straightenDecreaseStartAngle);
  r.Field("straightenSpeed", straightenSpeed);
  // Written as a negated comparison so that NaN is caught too. OnFingerUpdate divides by twice
  // this value.
  if (r.mode() == engine::Reflector::Mode::Read && !(maxHorizontalInputClamp > 0.0f)) {
    r.Error("maxHorizontalInputClamp: " + std::to_string(maxHorizontalInputClamp) + " must be above 0");
    maxHorizontalInputClamp = 100.0f;
  }
}

void LocomotionRunnerController::Start() {
  engine::TouchInput& touch = engine::TouchInputOf(world());
  Listen(touch.OnFingerDown, [this](const engine::Finger&) { _isTouching = true; });
  Listen(touch.OnFingerUp, [this](const engine::Finger&) { _isTouching = false; });
  Listen(touch.OnFingerUpdate, [this](const engine::Finger& f) { OnFingerUpdate(f); });
  _animator = GetComponent<engine::Animator>();
  _initialForward = transform().forward();
}

void LocomotionRunnerController::OnFingerUpdate(const engine::Finger& finger) {
  if (finger.age == 0.0f) return;  // the frame it touched: nothing travelled yet
  const float m = maxHorizontalInputClamp;
  const float d = finger.screenPosition.x - finger.startScreenPosition.x;
  // Maps -m..m to 0..1. With m = 100, 50 pixels to the right give (50 + 100) / 200 = 0.75, and 250
  // to the left are cut to -100 and give 0.
  SetSteering(std::clamp((std::clamp(d, -m, m) + m) / (2.0f * m), 0.0f, 1.0f));
}

void LocomotionRunnerController::SetSteering(float value) {
  _horizontalValue = value;
  if (_animator) _animator->SetFloat(horizontalParameter, value);
}

// The cross product gives the sine with its sign and the dot product the cosine, so atan2 covers
// -180 to 180. From +z to +x the result is +90.
float LocomotionRunnerController::HeadingAngle() const {
  const glm::vec3 f = transform().forward();
  return glm::degrees(
      std::atan2(glm::dot(glm::cross(_initialForward, f), kUp), glm::dot(_initialForward, f)));
}

void LocomotionRunnerController::Update() {
  if (_animator) _animator->SetFloat(speedParameter, movementSpeed);
  if (!_isTouching) Straighten(world().time.deltaTime());
}

void LocomotionRunnerController::Straighten(float dt) {
  const glm::vec3 off = transform().forward() - _initialForward;
  // The heading counts as unchanged below a squared difference of 1e-10; then only the steering
  // has to return to the middle.
  if (!straightenToInitialRotation || glm::dot(off, off) < 1e-10f) {
    SetSteering(MoveTowards(_horizontalValue, 0.5f, dt * horizontalDeceleration));
    return;
  }
  const float angle = HeadingAngle();
  // With the default 10 degrees, a heading 30 to the right aims for 0, and one 8 to the right
  // already aims for 0.5.
  const bool easingOut = std::abs(angle) < straightenDecreaseStartAngle;
  // Turned right steers left (towards 0), and the other way round.
  const float target = easingOut ? 0.5f : angle > 0.0f ? 0.0f : 1.0f;
  SetSteering(MoveTowards(_horizontalValue, target, dt * straightenSpeed));
  // Only once the turn has eased out: passing the centre on the way to a full counter-steer is no reason to
  // stop.
  if (easingOut && std::abs(_horizontalValue - 0.5f) < 1e-5f)
    transform().SetRotation(Heading(_initialForward));
}

void LocomotionRunnerController::LateUpdate() {
  if (clampHorizontalAlignment) {
    glm::vec3 p = transform().position();
    const float half = movementRange / 2.0f;
    if (p.x < -half || p.x > half) {
      p.x = std::clamp(p.x, -half, half);
      transform().SetPosition(p);
    }
  }
  if (clampRotation) {
    const float angle = HeadingAngle();
    if (std::abs(angle) > maxRotation) {
      const float limit = angle > 0.0f ? maxRotation : -maxRotation;
      // Rebuilt from the first heading instead of turned back by the excess, so pitch and roll
      // picked up meanwhile are dropped. At 60 degrees with a limit of 45 the result is exactly
      // 45.
      transform().SetRotation(glm::angleAxis(glm::radians(limit), kUp) * Heading(_initialForward));
    }
  }
}

}  // namespace game
