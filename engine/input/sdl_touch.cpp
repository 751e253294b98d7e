#include "engine/input/sdl_touch.h"

#include <cstdint>

#include <SDL.h>

#include "engine/input/touch_input.h"

namespace engine {
namespace {

constexpr int kMouseFinger = 0;

int FingerIndex(SDL_FingerID id) {
  // SDL's ids are small counters on most platforms; folding keeps odd ones in range.
  return 1 + static_cast<int>(static_cast<std::uint64_t>(id) % 0x7FFFFFFEu);
}

// Seconds between the event and now on SDL's tick clock; the unsigned difference survives the wrap.
double AgeOf(const SDL_Event& event) {
  const Uint32 stamp = event.common.timestamp;
  if (stamp == 0) return 0.0;
  const Uint32 age = SDL_GetTicks() - stamp;
  constexpr Uint32 kOldest = 1000;  // a stamp from further back is from another clock: ignore it
  return age > kOldest ? 0.0 : static_cast<double>(age) / 1000.0;
}

glm::vec2 NormalisedToScreenPixels(float x, float y, glm::ivec2 drawableSize) {
  return {x * static_cast<float>(drawableSize.x), (1.0f - y) * static_cast<float>(drawableSize.y)};
}

}  // namespace

glm::vec2 WindowToScreenPixels(glm::vec2 window, glm::ivec2 drawableSize, glm::ivec2 windowSize) {
  const glm::vec2 scale = glm::vec2(drawableSize) / glm::vec2(glm::max(windowSize, glm::ivec2(1)));
  // The centre of the window point, so a click on the top row lands inside the picture.
  const glm::vec2 p = (window + 0.5f) * scale;
  return {p.x, static_cast<float>(drawableSize.y) - p.y};
}

void FeedTouch(TouchInput& touch, const SDL_Event& event, glm::ivec2 drawableSize, glm::ivec2 windowSize) {
  if (drawableSize.x <= 0 || drawableSize.y <= 0 || windowSize.x <= 0 || windowSize.y <= 0) return;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
      const glm::vec2 p = WindowToScreenPixels({b.x, b.y}, drawableSize, windowSize);
      if (event.type == SDL_MOUSEBUTTONDOWN)
        touch.PressDown(kMouseFinger, p, AgeOf(event));
      else
        touch.Release(kMouseFinger, p, AgeOf(event));
      return;
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = event.motion;
      if (m.which == SDL_TOUCH_MOUSEID || !(m.state & SDL_BUTTON_LMASK)) return;
      touch.Move(kMouseFinger, WindowToScreenPixels({m.x, m.y}, drawableSize, windowSize), AgeOf(event));
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      if (f.touchId == SDL_MOUSE_TOUCHID) return;
      const int index = FingerIndex(f.fingerId);
      const glm::vec2 p = NormalisedToScreenPixels(f.x, f.y, drawableSize);
      const double age = AgeOf(event);
      if (event.type == SDL_FINGERDOWN)
        touch.PressDown(index, p, age);
      else if (event.type == SDL_FINGERMOTION)
        touch.Move(index, p, age);
      else
        touch.Release(index, p, age);
      return;
    }
    default:
      return;
  }
}

}  // namespace engine
