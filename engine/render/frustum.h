#pragma once
// Frustum: the six planes of a camera's view volume, for culling by bounds.
//
// Built from a view-projection matrix in GL conventions (clip space -1..1).
// The box test is conservative: a box near a corner of the frustum may pass
// although it lies just outside; it never rejects a box that is inside.
#include <array>

#include <glm/glm.hpp>

#include "engine/render/bounds.h"

namespace engine {

class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection) {
    const glm::mat4 m = glm::transpose(viewProjection);  // rows of the matrix as columns
    // Each plane is a row combination (left = w + x, right = w - x, ...); normals point inside.
    _planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  }

  // Whether any part of the box may be inside.
  bool Intersects(const Bounds& box) const {
    const glm::vec3 c = box.center;
    const glm::vec3 e = box.extents();
    for (const glm::vec4& p : _planes) {
      // The box corner furthest along the plane's normal decides.
      const float reach = e.x * glm::abs(p.x) + e.y * glm::abs(p.y) + e.z * glm::abs(p.z);
      if (glm::dot(glm::vec3(p), c) + p.w + reach < 0.0f) return false;
    }
    return true;
  }

 private:
  std::array<glm::vec4, 6> _planes{};
};

}  // namespace engine
