/*
 * Turns rectangles into four vertices each and groups consecutive quads into batches. The texture
 * and clip stay in force until changed, and every quad is checked against the last batch by them
 * and its program. AddQuad opens or extends the batch before it appends vertices, because a new
 * batch takes its first quad index from the vertex count.
 */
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

void UiMesh::SetTexture(const Texture* texture) {
  _texture = texture;
}

void UiMesh::SetClip(const UiClip& clip) {
  _clip = clip;
}

UiBatch& UiMesh::Current(int program) {
  const UiBatch* last = _batches.empty() ? nullptr : &_batches.back();
  // Comparing with the last batch alone keeps the draw order: quads with textures A, B, A make
  // three batches, not two.
  if (!last || last->program != program || last->texture != _texture || !(last->clip == _clip))
    _batches.push_back({quadCount(), 0, program, _texture, _clip});
  return _batches.back();
}

void UiMesh::AddQuad(const glm::mat4& toPixels, const UiRect& shape, const UiRect& part, const UiRect& uv,
                     const glm::vec4& color, const UiQuadStyle& style) {
  // The determinant is the area scale, so its root averages unequal axes: scales 4 and 1 give 2
  // pixels per unit, or 0.5 units per pixel. Returning here, before Current, leaves no batch
  // without quads.
  const float pixelsPerUnitSquared = std::abs(glm::determinant(glm::mat2(toPixels)));
  if (pixelsPerUnitSquared < 1e-12f) return;
  const float unitsPerPixel = 1.0f / std::sqrt(pixelsPerUnitSquared);
  const glm::vec2 half = 0.5f * shape.size();
  const glm::vec2 centre = shape.center();
  int program = 0;
  float mipLevel = 0.0f;
  if (style.shape == UiShapeKind::Glyph) {
    program = kUiGlyph;
  } else {
    if (style.fill != UiFillKind::None && style.fill != UiFillKind::Linear) program |= kUiRadial;
    if (style.textureSize.x > 0.0f && style.textureSize.y > 0.0f) {
      program |= kUiTextured;
      // The denser axis decides: 100 units at 0.5 units per pixel cover 200 pixels, so 800 texels
      // are 4 per pixel, level 2. Magnified images stay at level 0.
      const glm::vec2 texelsPerPixel = style.textureSize / (shape.size() / unitsPerPixel);
      mipLevel = std::max(0.0f, std::log2(std::max(texelsPerPixel.x, texelsPerPixel.y)));
    }
  }
  const float edge = style.shape == UiShapeKind::Glyph ? style.texelsPerUnit * unitsPerPixel : unitsPerPixel;
  const glm::vec4 outline{half, style.cornerRadius, style.ringThickness};
  const glm::vec4 mode{static_cast<float>(style.shape), static_cast<float>(style.fill), mipLevel, edge};
  std::uint8_t rgba[4];
  for (int i = 0; i < 4; ++i)
    rgba[i] = static_cast<std::uint8_t>(std::clamp(color[i], 0.0f, 1.0f) * 255.0f + 0.5f);
  ++Current(program).quadCount;
  // Glyphs keep their quads: their padding already holds the edge, and a wider
  // quad would read the neighbouring glyph's texels.
  const glm::vec2 margin(style.shape == UiShapeKind::Glyph ? 0.0f : unitsPerPixel);
  const UiRect drawn{part.min - margin, part.max + margin};
  // The uv rectangle spans the whole shape, so a part shows just its own share of the image and
  // the margin runs slightly past it.
  const glm::vec2 uvPerUnit = uv.size() / glm::max(shape.size(), glm::vec2(1e-6f));
  // Counter-clockwise from the bottom-left; the index buffer makes two triangles of each four.
  const glm::vec2 corners[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  for (const glm::vec2& c : corners) {
    UiVertex& v = _vertices.emplace_back();
    const glm::vec2 p = glm::mix(drawn.min, drawn.max, c);
    v.position = glm::vec2(toPixels * glm::vec4(p, 0.0f, 1.0f));
    v.local = p - centre;
    v.uv = uv.min + (p - shape.min) * uvPerUnit;
    std::copy(rgba, rgba + 4, v.color);
    v.shape = outline;
    v.fill = style.fillParameters;
    v.mode = mode;
  }
}

}  // namespace engine
