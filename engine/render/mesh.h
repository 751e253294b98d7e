#pragma once
// Mesh: triangles built in code, with no GPU state of its own.
//
// Game code fills the vertex lists and the index list (three indices a
// triangle), or appends faces one at a time with AddTriangle/AddQuad; a
// MeshRenderer shows it through `customMesh`. The renderer uploads a mesh the
// first time it draws it and again whenever it changed, so a mesh may be
// edited at any time (each edit costs one upload on the next draw).
//
// Winding: a triangle (a, b, c) faces the side that cross(b - a, c - a) points
// to; only that side is drawn.
// The look is flat-shaded: every face has one normal. AddTriangle/AddQuad
// build faces that way; after filling the lists by hand call
// RecalculateNormals, which gives each triangle its own three vertices.
// Missing lists read as defaults at upload: normal +y, colour white, uv 0.
// A mesh whose lists disagree (see Validate) is not drawn; the renderer says
// why in one RENDER line.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/bounds.h"

namespace engine {

class Mesh {
 public:
  Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // --- Vertex and index lists
  const std::vector<glm::vec3>& positions() const { return _positions; }  // local units
  const std::vector<glm::vec3>& normals() const { return _normals; }      // unit length
  const std::vector<glm::vec4>& colors() const { return _colors; }  // RGBA 0..1, times the material colour
  const std::vector<glm::vec2>& uvs() const { return _uvs; }  // texture coordinates, 0..1 spans the texture
  const std::vector<std::uint32_t>& indices() const { return _indices; }  // three per triangle
  void SetPositions(std::vector<glm::vec3> positions);                    // also recomputes the bounds
  void SetNormals(std::vector<glm::vec3> normals);
  void SetColors(std::vector<glm::vec4> colors);
  void SetUvs(std::vector<glm::vec2> uvs);
  void SetIndices(std::vector<std::uint32_t> indices);
  void Clear();  // no vertices, no triangles

  // --- Building face by face (flat: each face gets its own vertices and normal)
  void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                   const glm::vec4& color = glm::vec4(1.0f));
  // Two triangles a-b-c and a-c-d; uvs run (0,0) at a, (1,0) at b, (1,1) at c, (0,1) at d.
  void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
               const glm::vec4& color = glm::vec4(1.0f));
  // Appends every triangle of `other`, moved by `transform` (merges static pieces into one draw).
  void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));

  // --- Derived data
  // Gives every triangle its own vertices carrying its face normal (the flat look).
  void RecalculateNormals();
  const Bounds& bounds() const { return _bounds; }  // local box around every position
  int vertexCount() const { return static_cast<int>(_positions.size()); }
  int triangleCount() const { return static_cast<int>(_indices.size() / 3); }
  // Empty when the lists fit together; else what is wrong with them.
  std::string Validate() const;

  // --- Identity for the renderer's GPU copy
  std::uint64_t id() const { return _id; }              // unique in the process, never reused
  std::uint32_t revision() const { return _revision; }  // changes with every edit

 private:
  void Changed() { ++_revision; }
  void AddFace(const glm::vec3* corners, const glm::vec2* uvs, int count, const glm::vec4& color);
  std::size_t PadAttributeLists();  // returns the vertex count
  void RecalculateBounds();

  std::vector<glm::vec3> _positions;
  std::vector<glm::vec3> _normals;
  std::vector<glm::vec4> _colors;
  std::vector<glm::vec2> _uvs;
  std::vector<std::uint32_t> _indices;
  Bounds _bounds;
  std::uint64_t _id = 0;
  std::uint32_t _revision = 0;
};

}  // namespace engine
