#pragma once
// Finger: one contact with the screen, as TouchInput tracks it from the frame
// it went down to the frame it was released.
//
// Screen positions are pixels of the window, measured from its bottom-left
// corner with y pointing up, so they match the canvas and the camera's screen
// conversions without flipping.
#include <glm/glm.hpp>

namespace engine {

struct Finger {
  // --- Identity
  int index = 0;  // the source's id for this contact; unique among the fingers down at once

  // --- Where it is
  glm::vec2 screenPosition{0.0f};       // pixels, as of this frame's input phase
  glm::vec2 lastScreenPosition{0.0f};   // pixels, as of the previous frame's input phase
  glm::vec2 startScreenPosition{0.0f};  // pixels, where it went down

  // --- How long it has been down
  float age = 0.0f;  // real seconds since the frame it went down (the time scale does not slow it)

  // --- When, by the platform's own timestamps, on the world's real clock (Time::unscaledTimeExact)
  double downTime = 0.0;   // the moment it landed, which may be a little before the frame that saw it
  double eventTime = 0.0;  // the moment of its latest event (down, move or up)

  // --- UI
  bool startedOverTouchTarget = false;  // went down on a UI element that takes touches
  bool overTouchTarget = false;         // is over one now

  // --- Derived
  glm::vec2 ScreenDelta() const { return screenPosition - lastScreenPosition; }  // pixels moved this frame
  float SwipeDistance() const {
    return glm::distance(startScreenPosition, screenPosition);
  }  // pixels from the start
};

}  // namespace engine
