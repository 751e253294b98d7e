/*
 * Reads keyboard and mouse each frame to drive a UI image as a pointer. Following sets the
 * position directly, while squeezing hands the scale to a tween, so the two run independently.
 * Start must come first, since Update uses the rectangle and the resting scale stored there.
 */
#include "game/toolkit/finger_simulator.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/key_names.h"
#include "engine/input/mouse.h"
#include "engine/tween/tweens.h"

namespace game {

void FingerSimulator::Reflect(engine::Reflector& r) {
  r.Field("FollowSpeed", FollowSpeed);
  r.Field("FollowKey", FollowKey);
  r.Field("ActiveScale", ActiveScale);
  r.Field("ScaleDuration", ScaleDuration);
  r.Field("ScaleKey", ScaleKey);
  r.Field("ScaleEase", ScaleEase);
}

void FingerSimulator::Start() {
  _rectTransform = &engine::EnsureRectTransform(gameObject());
  _originalScale = transform().localScale();
}

void FingerSimulator::Update() {
  const engine::Keyboard& keys = engine::KeyboardOf(world());
  engine::Transform& rect = _rectTransform->transform();
  if (keys.GetKey(FollowKey)) {
    // Under a canvas world positions are screen pixels, the mouse's own unit.
    const glm::vec3 mouse(engine::MouseOf(world()).position(), 0.0f);
    // At speed 10 a frame of 0.02 s closes 0.2 of the gap. The clamp makes frames of 0.1 s or
    // longer land on the mouse instead of overshooting.
    const float t = std::clamp(FollowSpeed * world().time.deltaTime(), 0.0f, 1.0f);
    glm::vec3 to = glm::mix(rect.position(), mouse, t);
    to.z = 0.0f;
    rect.SetPosition(to);
  }
  // The two tests need opposite states of the flag, so at most one holds and the flag can simply
  // take the value of squeeze.
  const bool squeeze = !fingerScaled && keys.GetKeyDown(ScaleKey);
  const bool release = fingerScaled && keys.GetKeyUp(ScaleKey);
  if (!squeeze && !release) return;
  // A tween still running from the last key change would fight the new one over the scale.
  engine::TweensOf(world()).KillTweensOf(&rect);
  fingerScaled = squeeze;
  engine::TweenScale(rect, squeeze ? glm::vec3(ActiveScale) : _originalScale, ScaleDuration)
      .SetEase(ScaleEase);
}

}  // namespace game
