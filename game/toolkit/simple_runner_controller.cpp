/*
 * Drives a runner from two sources: the update callbacks advance it and apply its lean, while
 * finger events shift it sideways and add to that lean. Both go through MoveToPosition, which
 * picks the rigid body or the Transform. The two meet in `currentRotationAngle`, which finger
 * movement raises or lowers and Step shows and then decays.
 */
#include "game/toolkit/simple_runner_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "engine/input/touch_input.h"
#include "game/core/game_controller.h"

namespace game {

void SimpleRunnerController::Reflect(engine::Reflector& r) {
  r.Field("movementRange", movementRange);
  r.Field("sensitivity", sensitivity);
  r.Field("movementSpace", movementSpace);
  r.Field("updateMethod", updateMethod);
  r.Field("rotationMethod", rotationMethod);
  r.Field("clampMaxInput", clampMaxInput);
  r.Field("movementSpeed", movementSpeed);
  r.Field("maxInputDistance", maxInputDistance);
  r.Field("maxRotationAngle", maxRotationAngle);
  r.Field("rotationSensitivity", rotationSensitivity);
  r.Field("rotationDeceleration", rotationDeceleration);
  r.Field("currentRotationAngle", currentRotationAngle);
  // Checked only when content is read: a value of 120 is reported and becomes 90.
  if (r.mode() == engine::Reflector::Mode::Read && !(maxRotationAngle >= 0.0f && maxRotationAngle <= 90.0f)) {
    r.Error("maxRotationAngle: " + std::to_string(maxRotationAngle) + " is outside 0 .. 90");
    maxRotationAngle = std::clamp(maxRotationAngle, 0.0f, 90.0f);
  }
}

// Both are taken once, before any lean is applied, so leaning later bends neither the running
// direction nor the strip's sideways axis.
void SimpleRunnerController::Awake() {
  _initialForward = transform().forward();
  _initialRotation = transform().rotation();
}

void SimpleRunnerController::Start() {
  Listen(engine::TouchInputOf(world()).OnFingerUpdate,
         [this](const engine::Finger& f) { OnFingerUpdate(f); });
  if (updateMethod == UpdateMethods::Physic) {
    // `_rigidbody` is set only in Physic mode; where it stays null, movement and lean fall back to
    // the Transform.
    _rigidbody = GetComponent<engine::Rigidbody>();
    if (!_rigidbody) LogError("TOOLKIT", "Physic mode needs a Rigidbody; moving the Transform");
  }
}

glm::vec3 SimpleRunnerController::Forward() const {
  return movementSpace == MotionSpace::Self ? _initialForward : glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::vec3 SimpleRunnerController::Right() const {
  // Up cross forward points right: a forward of +z gives +x.
  return movementSpace == MotionSpace::Self ? glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), _initialForward)
                                            : glm::vec3(1.0f, 0.0f, 0.0f);
}

float SimpleRunnerController::deltaTime() const {
  return updateMethod == UpdateMethods::Physic ? world().time.fixedDeltaTime : world().time.deltaTime();
}

bool SimpleRunnerController::IsGameStarted() const {
  const GameController* game = GameController::Request(world());
  return !game || game->IsGameStarted();
}

void SimpleRunnerController::Update() {
  if (updateMethod == UpdateMethods::Transform && IsGameStarted()) Step(deltaTime());
}

void SimpleRunnerController::FixedUpdate() {
  if (updateMethod == UpdateMethods::Physic && IsGameStarted()) Step(deltaTime());
}

void SimpleRunnerController::Step(float dt) {
  if (!_paused) MoveToPosition(transform().position() + movementSpeed * Forward() * dt);
  if (!IsTransformRotation()) return;
  // The lean is built from the initial rotation each time, so angles do not pile up from step to
  // step.
  const glm::quat lean =
      _initialRotation * glm::angleAxis(glm::radians(currentRotationAngle), glm::vec3(0.0f, 1.0f, 0.0f));
  if (_rigidbody)
    _rigidbody->MoveRotation(lean);
  else
    transform().SetRotation(lean);
  // The decay stops at 0 instead of crossing it: with dt = 0.02 and a deceleration of 10 it is 0.2
  // degrees, so a lean of 0.1 becomes 0, not -0.1. It runs after the lean is applied, and also
  // while paused.
  const float back = dt * rotationDeceleration;
  currentRotationAngle = currentRotationAngle > 0.0f ? std::max(currentRotationAngle - back, 0.0f)
                                                     : std::min(currentRotationAngle + back, 0.0f);
}

void SimpleRunnerController::OnFingerUpdate(const engine::Finger& finger) {
  if (!IsGameStarted()) return;
  float dx = finger.ScreenDelta().x;
  if (clampMaxInput) dx = std::clamp(dx, -maxInputDistance, maxInputDistance);
  const glm::vec3 position = transform().position();
  const glm::vec3 right = Right();
  glm::vec3 aim = position + right * (dx * sensitivity * world().time.deltaTime());
  // `c` and `a` are the current and wanted coordinates along `right`. With a range of 2, a
  // position of 0.5 and a drag worth 1 m, `a` is 1.5 and is cut to 1.
  const float c = glm::dot(position, right);
  float a = glm::dot(aim, right);
  const float half = movementRange / 2.0f;
  if (a < -half || a > half) {
    a = std::clamp(a, -half, half);
    // Only the sideways part is replaced; height and forward progress stay.
    aim = position - c * right + a * right;
  }
  MoveToPosition(aim);
  // Uses the distance left after clamping, so pushing against the strip's edge adds no lean.
  ChangeRotation((a - c) * rotationSensitivity * deltaTime());
}

void SimpleRunnerController::ChangeRotation(float delta) {
  currentRotationAngle = std::clamp(currentRotationAngle + delta, -maxRotationAngle, maxRotationAngle);
}

void SimpleRunnerController::MoveToPosition(const glm::vec3& aimPos) {
  if (_rigidbody)
    _rigidbody->MovePosition(aimPos);
  else
    transform().SetPosition(aimPos);
}

}  // namespace game
