#pragma once
// UiRect: an axis-aligned rectangle in canvas units, shared by the UI layout
// and the text layout beneath it.
#include <glm/glm.hpp>

namespace engine {

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return 0.5f * (min + max); }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const UiRect&) const = default;
};

}  // namespace engine
