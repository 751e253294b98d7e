#pragma once
// Color: RGBA in 0..1, the colour of every content field. In content:
// [r, g, b] or [r, g, b, a] or "#RRGGBB" / "#RRGGBBAA" (read by the Reflector).
#include <glm/vec4.hpp>

namespace engine {

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  bool operator==(const Color&) const = default;
  glm::vec4 vec() const { return {r, g, b, a}; }
};

}  // namespace engine
