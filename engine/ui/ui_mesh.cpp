#include "engine/ui/ui_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UiMesh::Clear() {
  _vertices.clear();
  _batches.clear();
  _texture = nullptr;
  _clip = {};
}

void UiMesh::SetTexture(const Texture* texture) { _texture = texture; }

void UiMesh::SetClip(const UiClip& clip) { _clip = clip; }

UiBatch& UiMesh::Current() {
  if (_batches.empty() || _batches.back().texture != _texture || !(_batches.back().clip == _clip))
    _batches.push_back({quadCount(), 0, _texture, _clip});
  return _batches.back();
}

void UiMesh::AddQuad(const glm::mat4& toPixels, const UiRect& local, const UiRect& uv, const glm::vec4& color,
                     const UiQuadStyle& style) {
  const float pixelsPerUnitSquared = std::abs(glm::determinant(glm::mat2(toPixels)));
  if (pixelsPerUnitSquared < 1e-12f) return;
  const float unitsPerPixel = 1.0f / std::sqrt(pixelsPerUnitSquared);
  const glm::vec2 half = 0.5f * local.size();
  const glm::vec2 centre = local.center();
  float mipLevel = -1.0f;
  if (style.textureSize.x > 0.0f && style.textureSize.y > 0.0f) {
    const glm::vec2 texelsPerPixel = style.textureSize / (local.size() / unitsPerPixel);
    mipLevel = std::max(0.0f, std::log2(std::max(texelsPerPixel.x, texelsPerPixel.y)));
  }
  const float edge = style.shape == UiShapeKind::Glyph ? style.texelsPerUnit * unitsPerPixel : unitsPerPixel;
  const glm::vec4 shape{half, style.cornerRadius, style.ringThickness};
  const glm::vec4 mode{static_cast<float>(style.shape), static_cast<float>(style.fill), mipLevel, edge};
  std::uint8_t rgba[4];
  for (int i = 0; i < 4; ++i) rgba[i] = static_cast<std::uint8_t>(std::clamp(color[i], 0.0f, 1.0f) * 255.0f + 0.5f);
  ++Current().quadCount;
  // Counter-clockwise from the bottom-left; the index buffer makes two triangles of each four.
  const glm::vec2 corners[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  for (const glm::vec2& c : corners) {
    UiVertex& v = _vertices.emplace_back();
    const glm::vec2 p = glm::mix(local.min, local.max, c);
    v.position = glm::vec2(toPixels * glm::vec4(p, 0.0f, 1.0f));
    v.local = p - centre;
    v.uv = glm::mix(uv.min, uv.max, c);
    std::copy(rgba, rgba + 4, v.color);
    v.shape = shape;
    v.fill = style.fillParameters;
    v.mode = mode;
  }
}

}  // namespace engine
