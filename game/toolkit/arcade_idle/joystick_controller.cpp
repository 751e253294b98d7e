/*
 * Turns one finger's touches into a stick offset in pixels, raising an event at the start, on each
 * update and at the end. The finger that goes down first owns the stick: its index is held in
 * _finger until it lifts, and other fingers are ignored by comparing against it.
 */
#include "game/toolkit/arcade_idle/joystick_controller.h"

#include "engine/input/touch_input.h"

namespace game {

glm::vec3 JoystickController::Direction() const {
  const float magnitude = Magnitude();
  // Too short to have a direction; dividing by it would blow up rounding noise or divide by zero.
  if (magnitude <= 1e-5f) return glm::vec3(0.0f);
  return glm::vec3(joystickVector, 0.0f) / magnitude;
}

void JoystickController::Reflect(engine::Reflector& r) {
  r.Field("maximumRange", maximumRange);
  r.Field("center", center);
  r.Field("knob", knob);
}

void JoystickController::Start() {
  engine::TouchInput& touch = engine::TouchInputOf(world());
  Listen(touch.OnFingerDown, [this](const engine::Finger& f) { FingerDown(f); });
  Listen(touch.OnFingerUpdate, [this](const engine::Finger& f) { FingerUpdate(f); });
  Listen(touch.OnFingerUp, [this](const engine::Finger& f) { FingerUp(f); });
  Show(false);
}

void JoystickController::FingerDown(const engine::Finger& finger) {
  if (_finger) return;  // a second thumb does not move the stick
  _finger = finger.index;
  _centerScreen = finger.screenPosition;
  if (center) Place(*center, _centerScreen);
  if (knob) Place(*knob, _centerScreen);
  Show(true);
  OnJoystickStart();
}

void JoystickController::FingerUpdate(const engine::Finger& finger) {
  // While a second finger is down the stick keeps its last offset and no update is raised.
  if (finger.index != _finger || engine::TouchInputOf(world()).fingers().size() != 1) return;
  glm::vec2 offset = finger.screenPosition - _centerScreen;
  const float range = RangePixels();
  // With a range of 100, an offset of (300, 400) becomes (60, 80): same direction, length 100. An
  // offset of zero never gets here, so normalize has a direction to work with.
  if (glm::dot(offset, offset) > range * range) offset = glm::normalize(offset) * range;
  if (knob) Place(*knob, _centerScreen + offset);
  joystickVector = offset;
  OnJoystickUpdate(joystickVector);
}

void JoystickController::FingerUp(const engine::Finger& finger) {
  if (finger.index != _finger) return;
  _finger.reset();
  Show(false);
  OnJoystickEnd();
  // Cleared after the event, so listeners to the end can still read the last offset.
  joystickVector = glm::vec2(0.0f);
}

void JoystickController::Show(bool shown) {
  if (center) center->gameObject().SetActive(shown);
  if (knob) knob->gameObject().SetActive(shown);
}

// Under a canvas, world positions are screen pixels.
void JoystickController::Place(engine::RectTransform& rect, glm::vec2 screen) {
  rect.transform().SetPosition(glm::vec3(screen, 0.0f));
}

float JoystickController::RangePixels() const {
  // The range follows the drawn size: a maximumRange of 0.5 on a centre 200 wide at scale 2 gives
  // 200 pixels. Without a centre it is 0, which holds the offset at zero and makes the movement
  // controller ignore the stick.
  return center ? maximumRange * center->size().x * center->transform().lossyScale().x : 0.0f;
}

}  // namespace game
