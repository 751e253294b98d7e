#pragma once
// Bounds: an axis-aligned box given by its centre and full size, in world units.
//
// Used for spawn areas and random placement (game::Utils::RandomPointInBounds),
// for a mesh's extent and for the renderer's frustum culling. A size of zero on
// an axis is a flat box; negative sizes are not meaningful.
#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.0f};  // world units
  glm::vec3 size{0.0f};    // full edge lengths, world units

  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    return {(min + max) * 0.5f, max - min};
  }

  glm::vec3 extents() const { return size * 0.5f; }  // half the size
  glm::vec3 min() const { return center - extents(); }
  glm::vec3 max() const { return center + extents(); }
  // Whether `point` lies inside or on the surface.
  bool Contains(const glm::vec3& point) const {
    return glm::all(glm::greaterThanEqual(point, min())) && glm::all(glm::lessThanEqual(point, max()));
  }
  // Whether the two boxes overlap or touch.
  bool Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(min(), other.max())) &&
           glm::all(glm::lessThanEqual(other.min(), max()));
  }
  // Grows the box to take in `point`.
  void Encapsulate(const glm::vec3& point) {
    *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
  }
  // The box around this one after `matrix` (an affine transform) moved it.
  Bounds Transformed(const glm::mat4& matrix) const {
    const glm::vec3 c = glm::vec3(matrix * glm::vec4(center, 1.0f));
    const glm::vec3 e = extents();
    // Each world axis reaches as far as the absolute rotated-and-scaled local extents add up.
    glm::vec3 reach{0.0f};
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(glm::vec3(matrix[axis])) * e[axis];
    return {c, reach * 2.0f};
  }
};

}  // namespace engine
