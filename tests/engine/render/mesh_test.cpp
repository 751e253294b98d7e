// Meshes: the built-in shapes' sizes and outward flat faces, meshes built in
// code, and the checks that keep a broken mesh from reaching the GPU.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh.h"
#include "engine/render/primitives.h"

namespace {

using engine::Mesh;
using engine::PrimitiveType;

// Takes the normal from the winding of the corners alone, so it can be used to check the stored
// normals. For (0,0,0), (0,0,1), (1,0,1) the edges are (0,0,1) and (1,0,1), and their cross
// product is (0,1,0), up. A triangle without area gives NaN, which fails the greater-than checks
// below.
glm::vec3 FaceNormal(const Mesh& mesh, int triangle) {
  const auto& p = mesh.positions();
  const auto& i = mesh.indices();
  const glm::vec3 a = p[i[triangle * 3]], b = p[i[triangle * 3 + 1]], c = p[i[triangle * 3 + 2]];
  return glm::normalize(glm::cross(b - a, c - a));
}

// For a convex shape around the origin, this point also serves as the outward direction of the
// face.
glm::vec3 Centroid(const Mesh& mesh, int triangle) {
  const auto& p = mesh.positions();
  const auto& i = mesh.indices();
  return (p[i[triangle * 3]] + p[i[triangle * 3 + 1]] + p[i[triangle * 3 + 2]]) / 3.0f;
}

TEST(MeshPrimitives, HaveTheDocumentedSizesAndFlatFacesThatPointOutwards) {
  struct Case {
    PrimitiveType type;
    glm::vec3 size;
    glm::vec3 facing;  // zero: closed shape, faces point away from the centre
  };
  const Case cases[] = {
      {PrimitiveType::Cube, {1.0f, 1.0f, 1.0f}, glm::vec3(0.0f)},
      {PrimitiveType::Sphere, {1.0f, 1.0f, 1.0f}, glm::vec3(0.0f)},
      {PrimitiveType::Capsule, {1.0f, 2.0f, 1.0f}, glm::vec3(0.0f)},
      {PrimitiveType::Cylinder, {1.0f, 1.0f, 1.0f}, glm::vec3(0.0f)},
      {PrimitiveType::Plane, {10.0f, 0.0f, 10.0f}, {0.0f, 1.0f, 0.0f}},
      {PrimitiveType::Quad, {1.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
  };
  for (const Case& c : cases) {
    // One mesh per shape type; Validate runs first in the loop because the checks after it index
    // positions and normals through the index list.
    const Mesh& mesh = *engine::PrimitiveMesh(c.type);
    const int type = static_cast<int>(c.type);
    EXPECT_TRUE(mesh.Validate().empty()) << type << ": " << mesh.Validate();
    EXPECT_NEAR(mesh.bounds().size.x, c.size.x, 1e-4f) << type;
    EXPECT_NEAR(mesh.bounds().size.y, c.size.y, 1e-4f) << type;
    EXPECT_NEAR(mesh.bounds().size.z, c.size.z, 1e-4f) << type;
    EXPECT_NEAR(glm::length(mesh.bounds().center), 0.0f, 1e-4f) << type << ": centred on the origin";
    for (int t = 0; t < mesh.triangleCount(); ++t) {
      const glm::vec3 n = FaceNormal(mesh, t);
      // A zero vector marks the closed shapes: there a face points outwards when its normal and
      // its centroid lie on the same side. Plane and quad pass through the origin, where that
      // product would be zero, so they are compared with a fixed direction.
      if (c.facing == glm::vec3(0.0f))
        ASSERT_GT(glm::dot(n, Centroid(mesh, t)), 0.0f) << type << ": triangle " << t << " winds inwards";
      else
        ASSERT_GT(glm::dot(n, c.facing), 0.999f) << type << ": triangle " << t;
      // Flat shading: every corner carries the face's own normal.
      for (int k = 0; k < 3; ++k)
        ASSERT_GT(glm::dot(mesh.normals()[mesh.indices()[t * 3 + k]], n), 0.999f)
            << type << ": triangle " << t;
    }
  }
}

TEST(MeshBuilding, RecalculateNormalsGivesSharedVerticesOneFaceNormalPerTriangle) {
  // A tetrahedron that shares its four corners between four faces.
  Mesh mesh;
  mesh.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}});
  // Each corner belongs to three faces, and a vertex can hold only one normal, so flat shading is
  // impossible until the corners are split.
  mesh.SetIndices({0, 1, 2, 0, 3, 1, 0, 2, 3, 1, 3, 2});
  mesh.SetColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}});
  const std::uint32_t before = mesh.revision();
  mesh.RecalculateNormals();
  EXPECT_NE(mesh.revision(), before);
  // Four triangles with three corners of their own make 12 vertices out of the 4 shared ones.
  ASSERT_EQ(mesh.vertexCount(), 12);
  ASSERT_EQ(mesh.triangleCount(), 4);
  EXPECT_TRUE(mesh.Validate().empty());
  // The split vertices lie in triangle order, so corner k of triangle t is vertex t * 3 + k.
  for (int t = 0; t < 4; ++t)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(mesh.normals()[t * 3 + k], FaceNormal(mesh, t));
  EXPECT_EQ(mesh.colors()[0], glm::vec4(1, 0, 0, 1)) << "each corner keeps its colour";
  EXPECT_EQ(mesh.bounds().size, glm::vec3(1.0f));
}

TEST(MeshBuilding, AddQuadAndAppendKeepFacesOutwardAlsoUnderAMirror) {
  Mesh quad;
  quad.AddQuad({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0.5f, 0.5f, 0.5f, 1.0f});
  ASSERT_EQ(quad.triangleCount(), 2);
  EXPECT_EQ(quad.normals()[0], glm::vec3(0, 1, 0));
  Mesh merged;
  merged.Append(quad, glm::translate(glm::mat4(1.0f), {5, 2, 0}));
  // A mirror reverses the winding, so Append has to turn the triangles round again; otherwise
  // these two would face down and their normal's y would be -1.
  merged.Append(quad, glm::scale(glm::mat4(1.0f), {-1, 1, 1}));  // mirrored in x: still facing up
  ASSERT_EQ(merged.triangleCount(), 4);
  for (int t = 0; t < merged.triangleCount(); ++t) EXPECT_GT(FaceNormal(merged, t).y, 0.999f) << t;
  // The moved copy covers x 5..6 at y = 2 and the mirrored one x -1..0 at y = 0, both with z 0..1.
  // The bounds must enclose the two together.
  EXPECT_EQ(merged.bounds().min(), glm::vec3(-1, 0, 0));
  EXPECT_EQ(merged.bounds().max(), glm::vec3(6, 2, 1));
}

TEST(MeshBuilding, ValidateNamesWhatDoesNotFit) {
  struct Case {
    const char* what;
    std::vector<std::uint32_t> indices;
    // How many normals the mesh gets for its three vertices. Zero means none at all, which is
    // allowed, while two is a mismatch.
    std::size_t normals;
    // A piece of the expected message; an empty text means that the mesh must pass.
    const char* mentions;
  };
  const Case cases[] = {
      {"fine", {0, 1, 2}, 3, ""},
      {"normals may be left out", {0, 1, 2}, 0, ""},
      {"a partial triangle", {0, 1}, 3, "multiple of 3"},
      {"an index past the end", {0, 1, 7}, 3, "past the 3 vertices"},
      {"too few normals", {0, 1, 2}, 2, "normals"},
  };
  for (const Case& c : cases) {
    Mesh mesh;
    mesh.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.SetNormals(std::vector<glm::vec3>(c.normals, glm::vec3(0, 0, 1)));
    mesh.SetIndices(c.indices);
    const std::string problem = mesh.Validate();
    // Only a fragment is searched for, so the rest of the message may be reworded without breaking
    // the test.
    if (*c.mentions == '\0')
      EXPECT_EQ(problem, "") << c.what;
    else
      EXPECT_NE(problem.find(c.mentions), std::string::npos) << c.what << ": " << problem;
  }
}

}  // namespace
