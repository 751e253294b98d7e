#pragma once
// UiMesh: the vertices of one canvas frame, in draw order, cut into batches.
//
// Every element is one or more quads; the fragment shaders (ui_gpu.cpp) draw
// each from its signed distance: the shape, the fill cut-off and glyph edges
// are all anti-aliased there, so a quad carries the parameters, not the
// outline. A quad squeezed to nothing is left out.
//
// A batch is a run of quads drawn by one program with the same image texture
// and clip rectangle. Programs carry only what their quads need (glyphs,
// radial cuts, a texture): a software rasteriser runs both sides of every
// branch, so one program for everything would make each plain rectangle pay
// for text and arcs, while a draw more costs about a microsecond. The canvas
// system fills the mesh from scratch every frame; its lists keep their
// capacity, so a warmed-up frame allocates nothing.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/rect_transform.h"

namespace engine {

class Texture;

// The features of the program a quad needs, as bits; no bit: a plain shape.
inline constexpr int kUiRadial = 1;    // a radial fill cut
inline constexpr int kUiTextured = 2;  // multiplied by an image texture
inline constexpr int kUiGlyph = 4;     // read from the glyph atlas (alone)
inline constexpr int kUiPrograms = 8;

// How the fragment shader reads a quad (values of UiVertex::mode.x).
enum class UiShapeKind { Rectangle = 0, RoundedRectangle = 1, Ellipse = 2, Ring = 3, Glyph = 4 };
// How the fill cuts a shape off (values of UiVertex::mode.y). The radial kinds
// differ in how the rectangle is normalised before angles are measured.
enum class UiFillKind {
  None = 0,
  Linear = 1,
  Radial360 = 2,
  Radial180OnHorizontalEdge = 3,
  Radial180OnVerticalEdge = 4,
  Radial90 = 5
};

// What a quad shows, in the element's local units (canvas units unless scaled).
struct UiQuadStyle {
  UiShapeKind shape = UiShapeKind::Rectangle;
  float cornerRadius = 0.0f;   // rounded rectangles
  float ringThickness = 0.0f;  // rings, measured inwards from the edge
  UiFillKind fill = UiFillKind::None;
  // Linear: the kept side is dot(p, xy) <= z. Radial: centre xy, start angle z
  // (radians, counter-clockwise from +x), signed sweep w (negative: clockwise).
  glm::vec4 fillParameters{0.0f};
  glm::vec2 textureSize{0.0f};  // texels of the batch's image texture to multiply by; zero: none
  float texelsPerUnit = 0.0f;   // glyphs: atlas texels per local unit
};

struct UiVertex {
  glm::vec2 position{0.0f};  // pixels, y up
  glm::vec2 local{0.0f};     // local units from the quad's centre (shapes) or unused (glyphs)
  glm::vec2 uv{0.0f};        // image texture or glyph atlas
  std::uint8_t color[4] = {255, 255, 255, 255};  // straight alpha
  glm::vec4 shape{0.0f};                         // half width, half height, corner radius, ring thickness
  glm::vec4 fill{0.0f};                          // UiQuadStyle::fillParameters
  // Shape kind, fill kind, the image texture's mip level, and the edge width:
  // local units (shapes) or atlas texels (glyphs) per pixel.
  // A quad is mapped to pixels without perspective, so the last two are the
  // same all over it and cost the fragment shader nothing.
  glm::vec4 mode{0.0f};
};

// A clip rectangle in pixels; while not enabled nothing is clipped.
struct UiClip {
  bool enabled = false;
  UiRect pixels;
  bool operator==(const UiClip&) const = default;
};

struct UiBatch {
  int firstQuad = 0;
  int quadCount = 0;
  int program = 0;                   // kUi* bits
  const Texture* texture = nullptr;  // nullptr: none
  UiClip clip;
};

class UiMesh {
 public:
  void Clear();

  // --- State for the quads that follow (a change starts a new batch)
  void SetTexture(const Texture* texture);
  void SetClip(const UiClip& clip);

  // --- Quads: `shape` in the element's local units, mapped to pixels by `toPixels`
  void AddQuad(const glm::mat4& toPixels, const UiRect& shape, const UiRect& uv, const glm::vec4& color,
               const UiQuadStyle& style) {
    AddQuad(toPixels, shape, shape, uv, color, style);
  }
  // Covers only `part` of the shape (the rest is known to be cut away), so fewer pixels are
  // shaded. Shapes get one more pixel around, so their anti-aliased edges are never cut off.
  void AddQuad(const glm::mat4& toPixels, const UiRect& shape, const UiRect& part, const UiRect& uv,
               const glm::vec4& color, const UiQuadStyle& style);

  // --- Reading
  const std::vector<UiVertex>& vertices() const { return _vertices; }  // four a quad
  const std::vector<UiBatch>& batches() const { return _batches; }     // none empty
  int quadCount() const { return static_cast<int>(_vertices.size() / 4); }

 private:
  UiBatch& Current(int program);
  std::vector<UiVertex> _vertices;
  std::vector<UiBatch> _batches;
  const Texture* _texture = nullptr;
  UiClip _clip;
};

}  // namespace engine
