// The built-in meshes, made once for the process. Low-poly on purpose: the
// facets are the look, and every face keeps its own normal.
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/render/primitives.h"

namespace engine {
namespace {

struct ProfilePoint {
  float radius = 0.0f;  // distance from the y axis
  float y = 0.0f;
};

// Turns a profile (listed from the top down) around the y axis. A point of
// radius 0 closes the surface with a fan of triangles.
std::shared_ptr<Mesh> Lathe(const std::vector<ProfilePoint>& profile, int segments) {
  auto mesh = std::make_shared<Mesh>();
  auto at = [&](std::size_t ring, int segment) {
    const float angle =
        glm::two_pi<float>() * static_cast<float>(segment % segments) / static_cast<float>(segments);
    const ProfilePoint& p = profile[ring];
    return glm::vec3(p.radius * std::cos(angle), p.y, p.radius * std::sin(angle));
  };
  // Rows run top to bottom and segments by growing angle, so (a, b, c, d) winds outwards.
  for (std::size_t ring = 0; ring + 1 < profile.size(); ++ring) {
    for (int s = 0; s < segments; ++s) {
      const glm::vec3 a = at(ring, s), b = at(ring, s + 1), c = at(ring + 1, s + 1), d = at(ring + 1, s);
      if (profile[ring].radius == 0.0f)
        mesh->AddTriangle(a, c, d);
      else if (profile[ring + 1].radius == 0.0f)
        mesh->AddTriangle(a, b, c);
      else
        mesh->AddQuad(a, b, c, d);
    }
  }
  return mesh;
}

std::shared_ptr<Mesh> Cube() {
  auto mesh = std::make_shared<Mesh>();
  // Each face spans u x v with cross(u, v) pointing out of it.
  const glm::vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& [normal, u, v] : faces) {
    const glm::vec3 c = normal * 0.5f, hu = u * 0.5f, hv = v * 0.5f;
    mesh->AddQuad(c - hu - hv, c + hu - hv, c + hu + hv, c - hu + hv);
  }
  return mesh;
}

std::shared_ptr<Mesh> Sphere() {
  constexpr int kRings = 8;
  std::vector<ProfilePoint> profile;
  for (int k = 0; k <= kRings; ++k) {
    const float theta = glm::pi<float>() * static_cast<float>(k) / kRings;
    profile.push_back({k == 0 || k == kRings ? 0.0f : 0.5f * std::sin(theta), 0.5f * std::cos(theta)});
  }
  return Lathe(profile, 12);
}

std::shared_ptr<Mesh> Capsule() {
  constexpr int kCapRings = 3;
  std::vector<ProfilePoint> profile;
  for (float centre : {0.5f, -0.5f}) {
    const float from = centre > 0.0f ? 0.0f : glm::half_pi<float>();
    for (int k = 0; k <= kCapRings; ++k) {
      const float theta = from + glm::half_pi<float>() * static_cast<float>(k) / kCapRings;
      const bool pole = (centre > 0.0f && k == 0) || (centre < 0.0f && k == kCapRings);
      profile.push_back({pole ? 0.0f : 0.5f * std::sin(theta), centre + 0.5f * std::cos(theta)});
    }
  }
  return Lathe(profile, 12);
}

std::shared_ptr<Mesh> Cylinder() {
  return Lathe({{0.0f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {0.0f, -0.5f}}, 16);
}

std::shared_ptr<Mesh> Plane() {
  constexpr int kCells = 10;  // 1 unit each, so fog and light vary across a big floor
  auto mesh = std::make_shared<Mesh>();
  for (int i = 0; i < kCells; ++i)
    for (int j = 0; j < kCells; ++j) {
      const float x0 = static_cast<float>(i) - 5.0f, z0 = static_cast<float>(j) - 5.0f;
      const float x1 = x0 + 1.0f, z1 = z0 + 1.0f;
      mesh->AddQuad({x0, 0.0f, z1}, {x1, 0.0f, z1}, {x1, 0.0f, z0}, {x0, 0.0f, z0});
    }
  // One texture across the whole plane rather than one per cell.
  std::vector<glm::vec2> uvs;
  for (const glm::vec3& p : mesh->positions()) uvs.emplace_back(p.x / 10.0f + 0.5f, p.z / 10.0f + 0.5f);
  mesh->SetUvs(std::move(uvs));
  return mesh;
}

std::shared_ptr<Mesh> Quad() {
  auto mesh = std::make_shared<Mesh>();
  mesh->AddQuad({0.5f, -0.5f, 0.0f}, {-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f});
  // Upright for a viewer on the -z side, whose right is +x.
  std::vector<glm::vec2> uvs;
  for (const glm::vec3& p : mesh->positions()) uvs.emplace_back(p.x + 0.5f, p.y + 0.5f);
  mesh->SetUvs(std::move(uvs));
  return mesh;
}

}  // namespace

const std::shared_ptr<const Mesh>& PrimitiveMesh(PrimitiveType type) {
  static const std::shared_ptr<const Mesh> meshes[] = {Cube(),     Sphere(), Capsule(),
                                                       Cylinder(), Plane(),  Quad()};
  return meshes[static_cast<int>(type)];
}

}  // namespace engine
