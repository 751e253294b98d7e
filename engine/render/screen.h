#pragma once
// Screen: the size in pixels of what the world is drawn into (a World service).
//
// The window keeps it at its drawable size, an offscreen target at the
// requested size; without either it stays at the portrait default, so camera
// conversions give the same answers headless as in a window of that size.
// Cameras, the canvas and the touch layer read it.
//
// The safe-area insets are the bands at the top and bottom edges that the
// device covers or keeps for itself (a notch or camera cut-out, a home bar).
// Backgrounds reach under them; what is read or touched stays clear of them
// (see RectTransform::safeArea). The program sets them at start-up.
#include <glm/glm.hpp>

#include "engine/core/world.h"

namespace engine {

struct Screen {
  int width = 540;          // pixels
  int height = 960;         // pixels
  float safeTop = 0.0f;     // pixels the top edge keeps clear
  float safeBottom = 0.0f;  // pixels the bottom edge keeps clear
  glm::vec2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
};

inline Screen& ScreenOf(World& world) {
  return world.Service<Screen>();
}

}  // namespace engine
