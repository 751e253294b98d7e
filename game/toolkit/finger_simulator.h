#pragma once
// FingerSimulator: a finger drawn on screen for recording trailers on the
// desktop. Put it on a UI image under a canvas: while `FollowKey` is held the
// image glides towards the mouse (the fraction FollowSpeed x frame time of the
// way each frame), and `ScaleKey` squeezes it to `ActiveScale` while held, as
// a fingertip pressing the glass, springing back to its own scale on release.
#include <glm/glm.hpp>

#include "engine/data/reflector.h"
#include "engine/input/keyboard.h"
#include "engine/tween/easing.h"
#include "engine/ui/rect_transform.h"

namespace game {

class FingerSimulator final : public engine::Component {
 public:
  // --- Content: following the mouse
  float FollowSpeed = 10.0f;  // per second: how much of the way it closes
  engine::Key FollowKey = engine::Key::LeftShift;

  // --- Content: squeezing
  float ActiveScale = 0.5f;    // the squeezed scale on every axis
  float ScaleDuration = 0.1f;  // seconds, either way
  engine::Key ScaleKey = engine::Key::LeftControl;
  engine::EaseKind ScaleEase = engine::EaseKind::OutQuad;

  // --- State
  bool fingerScaled = false;  // squeezed now

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;  // its rectangle and its own scale
  void Update() override;

 private:
  glm::vec3 _originalScale{1.0f};
  engine::RectTransform* _rectTransform = nullptr;
};

}  // namespace game
