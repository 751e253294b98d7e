#pragma once
// Bounds: an axis-aligned box given by its centre and full size, in world units.
//
// Used for spawn areas and random placement (game::Utils::RandomPointInBounds)
// and, later, for the renderer's and physics' boxes. A size of zero on an axis
// is a flat box; negative sizes are not meaningful.
#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.0f};  // world units
  glm::vec3 size{0.0f};    // full edge lengths, world units

  glm::vec3 extents() const { return size * 0.5f; }  // half the size
  glm::vec3 min() const { return center - extents(); }
  glm::vec3 max() const { return center + extents(); }
  // Whether `point` lies inside or on the surface.
  bool Contains(const glm::vec3& point) const {
    return glm::all(glm::greaterThanEqual(point, min())) && glm::all(glm::lessThanEqual(point, max()));
  }
};

}  // namespace engine
