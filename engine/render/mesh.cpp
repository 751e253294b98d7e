/*
 * Holds triangle geometry as parallel vertex lists plus an index list, and keeps a bounding box
 * and a revision in step with them. Whole lists can be replaced by the setters, or faces and other
 * meshes appended; appending first evens out the attribute lists, so that one index means the same
 * vertex in each. Edits end in Changed, which raises the revision. The setters do not compare list
 * lengths, so lists may disagree while a mesh is being filled, and Validate reports what does not
 * fit.
 */
#include "engine/render/mesh.h"

#include <atomic>

namespace engine {
namespace {

// Relaxed order is enough because only the uniqueness of the number matters, not its order against
// other memory. Counting starts at 1, so no mesh gets 0.
std::uint64_t NextMeshId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// The corner order picks the side: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1), and swapping the last
// two gives (0,0,-1).
glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  const glm::vec3 n = glm::cross(b - a, c - a);
  const float length = glm::length(n);
  // A degenerate face still needs a usable normal; it covers no pixels anyway.
  return length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace

Mesh::Mesh() : _id(NextMeshId()) {}

void Mesh::SetPositions(std::vector<glm::vec3> positions) {
  _positions = std::move(positions);
  // The box depends on positions alone, which is why the other setters leave it as it is.
  RecalculateBounds();
  Changed();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
  _normals = std::move(normals);
  Changed();
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
  _colors = std::move(colors);
  Changed();
}

void Mesh::SetUvs(std::vector<glm::vec2> uvs) {
  _uvs = std::move(uvs);
  Changed();
}

void Mesh::SetIndices(std::vector<std::uint32_t> indices) {
  _indices = std::move(indices);
  Changed();
}

void Mesh::Clear() {
  _positions.clear();
  _normals.clear();
  _colors.clear();
  _uvs.clear();
  _indices.clear();
  _bounds = {};
  Changed();
}

void Mesh::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color) {
  const glm::vec3 corners[] = {a, b, c};
  const glm::vec2 uvs[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
  AddFace(corners, uvs, 3, color);
}

void Mesh::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                   const glm::vec4& color) {
  const glm::vec3 corners[] = {a, b, c, d};
  const glm::vec2 uvs[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  AddFace(corners, uvs, 4, color);
}

// Corners must go round the face in order, at least three of them, with one uv each. The normal
// comes from the first three.
void Mesh::AddFace(const glm::vec3* corners, const glm::vec2* uvs, int count, const glm::vec4& color) {
  // This has to run before the pushes: n is the index of the face's first new vertex.
  const std::size_t n = PadAttributeLists();
  // One normal for a whole quad keeps a slightly bent one reading as one face.
  const glm::vec3 normal = FaceNormal(corners[0], corners[1], corners[2]);
  // The first face starts the box at its own corner, so that only real corners widen it.
  if (n == 0) _bounds = {corners[0], glm::vec3(0.0f)};
  for (int i = 0; i < count; ++i) {
    _positions.push_back(corners[i]);
    _normals.push_back(normal);
    _colors.push_back(color);
    _uvs.push_back(uvs[i]);
    _bounds.Encapsulate(corners[i]);
  }
  const auto base = static_cast<std::uint32_t>(n);
  // A fan around the first corner. With n = 8 and four corners it adds (8, 9, 10) and (8, 10, 11);
  // with three corners, just the first of these.
  for (std::uint32_t i = 1; i + 1 < static_cast<std::uint32_t>(count); ++i)
    _indices.insert(_indices.end(), {base, base + i, base + i + 1});
  Changed();
}

// The resize also cuts lists that are longer than the positions, since a surplus entry would shift
// the attributes of each vertex appended later.
std::size_t Mesh::PadAttributeLists() {
  // Appended faces carry every list, so fill the ones hand-built data left short.
  const std::size_t n = _positions.size();
  _normals.resize(n, glm::vec3(0.0f, 1.0f, 0.0f));
  _colors.resize(n, glm::vec4(1.0f));
  _uvs.resize(n, glm::vec2(0.0f));
  return n;
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
  const std::size_t n = PadAttributeLists();
  const std::size_t m = other._positions.size();
  // The inverse transpose keeps normals at right angles to their faces under uneven scaling, where
  // the plain matrix would tilt them. The transform's 3x3 part has to be invertible for this.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (std::size_t i = 0; i < m; ++i) {
    _positions.push_back(glm::vec3(transform * glm::vec4(other._positions[i], 1.0f)));
    // Lists that are short or empty in the other mesh are filled with the same defaults
    // PadAttributeLists uses.
    const glm::vec3 normal = i < other._normals.size() ? other._normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
    _normals.push_back(glm::normalize(normalMatrix * normal));
    _colors.push_back(i < other._colors.size() ? other._colors[i] : glm::vec4(1.0f));
    _uvs.push_back(i < other._uvs.size() ? other._uvs[i] : glm::vec2(0.0f));
  }
  // A mirroring transform turns every face inside out; swap two corners to keep them facing out.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  const auto base = static_cast<std::uint32_t>(n);
  // Indices are shifted past the vertices already here. With base 4, triangle (0, 1, 2) becomes
  // (4, 5, 6), or (4, 6, 5) when mirrored. One or two indices left over at the end are not copied.
  for (std::size_t t = 0; t + 2 < other._indices.size(); t += 3) {
    _indices.push_back(base + other._indices[t]);
    _indices.push_back(base + other._indices[t + (mirrored ? 2 : 1)]);
    _indices.push_back(base + other._indices[t + (mirrored ? 1 : 2)]);
  }
  RecalculateBounds();
  Changed();
}

// Builds fresh lists and moves them in at the end, because the old ones are read throughout.
// Shared vertices are split: a quad of four vertices and six indices ends with six vertices and
// indices 0 to 5. Colours and uvs follow their vertex.
void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> colors;
  std::vector<glm::vec2> uvs;
  std::vector<std::uint32_t> indices;
  positions.reserve(_indices.size());
  normals.reserve(_indices.size());
  colors.reserve(_indices.size());
  uvs.reserve(_indices.size());
  indices.reserve(_indices.size());
  const std::size_t count = _positions.size();
  for (std::size_t t = 0; t + 2 < _indices.size(); t += 3) {
    const std::uint32_t corner[3] = {_indices[t], _indices[t + 1], _indices[t + 2]};
    if (corner[0] >= count || corner[1] >= count || corner[2] >= count) continue;  // Validate names it
    const glm::vec3 normal = FaceNormal(_positions[corner[0]], _positions[corner[1]], _positions[corner[2]]);
    for (std::uint32_t i : corner) {
      indices.push_back(static_cast<std::uint32_t>(positions.size()));
      positions.push_back(_positions[i]);
      normals.push_back(normal);
      colors.push_back(i < _colors.size() ? _colors[i] : glm::vec4(1.0f));
      uvs.push_back(i < _uvs.size() ? _uvs[i] : glm::vec2(0.0f));
    }
  }
  _positions = std::move(positions);
  _normals = std::move(normals);
  _colors = std::move(colors);
  _uvs = std::move(uvs);
  _indices = std::move(indices);
  // Vertices that no triangle used are gone by now, so the box may shrink.
  RecalculateBounds();
  Changed();
}

// Gives the first problem found, checking indices before attribute lists.
std::string Mesh::Validate() const {
  const std::size_t n = _positions.size();
  if (_indices.size() % 3 != 0)
    return "the index count " + std::to_string(_indices.size()) + " is not a multiple of 3";
  for (std::uint32_t i : _indices)
    if (i >= n) return "index " + std::to_string(i) + " is past the " + std::to_string(n) + " vertices";
  // An empty list passes because it stands for defaults; a partly filled one does not.
  auto fits = [n](std::size_t size) { return size == 0 || size == n; };
  if (!fits(_normals.size())) return "normals do not match the vertex count";
  if (!fits(_colors.size())) return "colours do not match the vertex count";
  if (!fits(_uvs.size())) return "uvs do not match the vertex count";
  return {};
}

void Mesh::RecalculateBounds() {
  if (_positions.empty()) {
    _bounds = {};
    return;
  }
  // Starting from a real position rather than zero keeps the origin out of the box of a mesh that
  // lies away from it.
  glm::vec3 lo = _positions.front();
  glm::vec3 hi = lo;
  for (const glm::vec3& p : _positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  _bounds = Bounds::FromMinMax(lo, hi);
}

}  // namespace engine
