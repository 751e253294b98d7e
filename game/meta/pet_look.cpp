// The pets' pictures, painted from their few colours with anti-aliased shapes
// described by signed distances (negative inside, in pixels), so every pet of
// the store is made here and none is downloaded.
#include "game/meta/pet_look.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/data/reflector.h"
#include "engine/render/texture.h"

namespace game {
namespace {

using glm::vec2;
using glm::vec4;
using Distance = std::function<float(vec2)>;  // signed distance in shape units

vec4 Rgba(const engine::Color& c) {
  return c.vec();
}
// Scales the colour and keeps the alpha, so a shaded shape covers as much as the plain one.
vec4 Shade(const vec4& c, float k) {
  return vec4(glm::vec3(c) * k, c.a);
}

float Circle(vec2 p, vec2 centre, float radius) {
  return glm::length(p - centre) - radius;
}
// Measures in a space where the ellipse is a unit circle, then scales back by the smaller radius.
// With radii 0.95 and 0.32 the centre gives -0.32. Both radii must be above zero.
float Ellipse(vec2 p, vec2 centre, vec2 radii) {
  const vec2 q = (p - centre) / radii;
  return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);  // close enough near the edge
}
// `half` is the full half-size, rounding included: the box is shrunk by `radius` and the distance
// grown back by it. For half 0.86 x 0.8 and radius 0.38, the point (0.86, 0) gives q = (0.38,
// -0.42) and a distance of 0, right on the edge.
float RoundBox(vec2 p, vec2 centre, vec2 half, float radius) {
  const vec2 q = glm::abs(p - centre) - half + radius;
  return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
// A line with round ends. `h` is how far along it the nearest point lies, held to 0..1 so points
// past an end measure to that end. `a` and `b` must differ, or the division is by zero.
float Segment(vec2 p, vec2 a, vec2 b, float radius) {
  const vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - radius;
}
float Triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
  // Inside when on the same side of all three edges; the distance is the nearest edge's.
  const vec2 corners[3] = {a, b, c};
  float d = 1e9f;
  float side = 1.0f;
  // The sign of the corners' order, so either order works. PaintEars needs this: it mirrors an ear
  // by negating x, which reverses the order.
  const float winding = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0.0f ? 1.0f : -1.0f;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    const vec2 e0 = corners[i], e1 = corners[(i + 1) % 3];
    d = std::min(d, Segment(p, e0, e1, 0.0f));
    const float cross = (e1.x - e0.x) * (p.y - e0.y) - (e1.y - e0.y) * (p.x - e0.x);
    if (cross * winding < 0.0f) inside = false;
  }
  if (inside) side = -1.0f;
  return d * side;
}

// Paints shapes into a texture: shape units map to pixels by `unit`, around `origin` (y up).
class Painter {
 public:
  // Keeps a reference to the texture, which must outlive the painter.
  Painter(engine::Texture& texture, vec2 origin, float unit)
      : _texture(texture), _origin(origin), _unit(unit) {}

  // Blends one shape over what is already there, so later fills cover earlier ones. The distance
  // is turned into pixels, and coverage falls from 1 at half a pixel inside the edge to 0 at half
  // a pixel outside, with 0.5 on the edge itself.
  void Fill(const Distance& shape, const vec4& colour) {
    for (int y = 0; y < _texture.height(); ++y)
      for (int x = 0; x < _texture.width(); ++x) {
        // The added half samples the pixel's centre rather than its corner.
        const vec2 p = (vec2(x, y) + 0.5f - _origin) / _unit;
        const float coverage = std::clamp(0.5f - shape(p) * _unit, 0.0f, 1.0f) * colour.a;
        if (coverage <= 0.0f) continue;
        const vec4 under = _texture.GetPixel(x, y);
        const float alpha = coverage + under.a * (1.0f - coverage);
        // Pixels hold colour not multiplied by alpha, so the blended sum is divided by the new
        // alpha. Half coverage over an empty pixel gives alpha 0.5 and the shape's full colour,
        // which keeps dark fringes off the portrait's outline.
        const glm::vec3 rgb =
            (glm::vec3(colour) * coverage + glm::vec3(under) * under.a * (1.0f - coverage)) /
            std::max(alpha, 1e-6f);
        _texture.SetPixel(x, y, vec4(rgb, alpha));
      }
  }

 private:
  engine::Texture& _texture;
  vec2 _origin;
  float _unit;
};

// A soft, even grain so a coat does not read as flat plastic.
void Grain(engine::Texture& texture) {
  for (int y = 0; y < texture.height(); ++y)
    for (int x = 0; x < texture.width(); ++x) {
      // Depends on the position alone, so the same look gets the same grain each time it is
      // painted. The unsigned products may wrap, which is well defined.
      const unsigned hash = (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u);
      // The factor runs from 0.96 for a remainder of 0 to 1.04 for 255.
      const float k = 0.96f + 0.08f * static_cast<float>(hash % 256u) / 255.0f;
      const vec4 c = texture.GetPixel(x, y);
      // Empty pixels are skipped, and the cap at 1 keeps bright coats in range.
      if (c.a > 0.0f) texture.SetPixel(x, y, vec4(glm::min(glm::vec3(c) * k, 1.0f), c.a));
    }
}

// Face markings, eyes, muzzle and nose in a face spanning [-1, 1] on both axes.
void PaintFace(Painter& paint, const PetLook& look, bool withMuzzle) {
  const vec4 marking = Rgba(look.marking);
  switch (look.pattern) {
    case PetPattern::Mask:
      paint.Fill([](vec2 p) { return Ellipse(p, {0.0f, 0.2f}, {0.95f, 0.32f}); }, marking);
      break;
    case PetPattern::Patch:
      paint.Fill([](vec2 p) { return Circle(p, {-0.4f, 0.25f}, 0.38f); }, marking);
      break;
    case PetPattern::Spots:
      paint.Fill([](vec2 p) { return Circle(p, {0.55f, 0.6f}, 0.13f); }, marking);
      paint.Fill([](vec2 p) { return Circle(p, {-0.62f, -0.25f}, 0.11f); }, marking);
      paint.Fill([](vec2 p) { return Circle(p, {0.1f, 0.78f}, 0.09f); }, marking);
      break;
    case PetPattern::Stripes:
      for (float x : {-0.28f, 0.0f, 0.28f})
        paint.Fill([x](vec2 p) { return Segment(p, {x, 0.55f}, {x, 0.95f}, 0.06f); }, marking);
      break;
    case PetPattern::Plain:
      break;
  }
  if (withMuzzle) {
    paint.Fill([](vec2 p) { return Ellipse(p, {0.0f, -0.45f}, {0.55f, 0.38f}); }, Rgba(look.muzzle));
    paint.Fill([](vec2 p) { return Segment(p, {0.0f, -0.3f}, {0.0f, -0.55f}, 0.035f); }, Rgba(look.nose));
    paint.Fill([](vec2 p) { return Segment(p, {-0.18f, -0.62f}, {0.0f, -0.55f}, 0.035f); }, Rgba(look.nose));
    paint.Fill([](vec2 p) { return Segment(p, {0.18f, -0.62f}, {0.0f, -0.55f}, 0.035f); }, Rgba(look.nose));
    paint.Fill([](vec2 p) { return Ellipse(p, {0.0f, -0.27f}, {0.2f, 0.13f}); }, Rgba(look.nose));
  }
  // Whiskers start at 0.42, inside the muzzle's half-width of 0.55, and take the muzzle's colour
  // at 45 percent so they still show against it.
  if (look.whiskers)
    for (float side : {-1.0f, 1.0f})
      for (float y : {-0.36f, -0.5f})
        paint.Fill(
            [side, y](vec2 p) {
              return Segment(p, {0.42f * side, y}, {0.95f * side, y + 0.06f}, 0.022f);
            },
            Shade(Rgba(look.muzzle), 0.45f));
  for (float side : {-1.0f, 1.0f}) {
    paint.Fill([side](vec2 p) { return Circle(p, {0.38f * side, 0.18f}, 0.14f); }, Rgba(look.eyes));
    // The glint is shifted the same way on both eyes instead of mirrored, as from one light: it
    // sits at 0.43 and -0.33 for eyes at 0.38 and -0.38.
    paint.Fill([side](vec2 p) { return Circle(p, {0.38f * side + 0.05f, 0.24f}, 0.05f); }, vec4(1.0f));
  }
}

void PaintCoat(Painter& paint, const PetLook& look) {
  const vec4 marking = Rgba(look.marking);
  switch (look.pattern) {
    case PetPattern::Spots:
      for (vec2 c :
           {vec2(-0.55f, 0.5f), vec2(0.35f, 0.65f), vec2(0.6f, -0.3f), vec2(-0.2f, -0.55f), vec2(0.0f, 0.1f)})
        paint.Fill([c](vec2 p) { return Circle(p, c, 0.17f); }, marking);
      break;
    case PetPattern::Patch:
      paint.Fill([](vec2 p) { return Ellipse(p, {-0.3f, 0.25f}, {0.55f, 0.45f}); }, marking);
      break;
    case PetPattern::Stripes:
      for (float y : {-0.66f, -0.22f, 0.22f, 0.66f})
        paint.Fill([y](vec2 p) { return RoundBox(p, {0.0f, y}, {1.2f, 0.08f}, 0.04f); }, marking);
      break;
    // A mask belongs to the face alone, so the coat stays plain fur.
    case PetPattern::Mask:
    case PetPattern::Plain:
      break;
  }
}

// Has to be painted before the head, which then covers the ears' inner parts. Pointed ears get a
// smaller triangle in the muzzle's colour on top of the fur one; floppy ears are darkened to stand
// out from the head beside them.
void PaintEars(Painter& paint, const PetLook& look) {
  const vec4 fur = Rgba(look.fur);
  for (float s : {-1.0f, 1.0f}) {
    if (look.ears == PetEars::Pointed) {
      paint.Fill(
          [s](vec2 p) {
            return Triangle(p, {0.25f * s, 0.55f}, {0.92f * s, 0.45f}, {0.78f * s, 1.3f});
          },
          fur);
      paint.Fill(
          [s](vec2 p) {
            return Triangle(p, {0.42f * s, 0.6f}, {0.8f * s, 0.55f}, {0.74f * s, 1.05f});
          },
          Rgba(look.muzzle));
    } else {
      paint.Fill([s](vec2 p) { return Ellipse(p, {0.95f * s, 0.2f}, {0.28f, 0.62f}); }, Shade(fur, 0.72f));
    }
  }
}

}  // namespace

// Painted once and kept: changing a colour after the first call does not repaint it. The returned
// reference is to the member, so a caller that may outlive this look should copy the pointer.
const std::shared_ptr<engine::Texture>& PetLook::Atlas() const {
  if (_atlas) return _atlas;
  // Filling with fur first means only the markings and features need painting.
  _atlas = std::make_shared<engine::Texture>(128, 64, Rgba(fur));
  // At 30 pixels per unit, the face from -1 to 1 spans pixels 2 to 62 of its 64-pixel tile; the
  // coat below does the same around x = 96.
  Painter face(*_atlas, {32.0f, 32.0f}, 30.0f);
  PaintFace(face, *this, true);
  Painter coat(*_atlas, {96.0f, 32.0f}, 30.0f);
  PaintCoat(coat, *this);
  Grain(*_atlas);
  _atlas->wrap = engine::TextureWrap::Clamp;
  return _atlas;
}

const std::shared_ptr<engine::Texture>& PetLook::Portrait() const {
  if (_portrait) return _portrait;
  _portrait = std::make_shared<engine::Texture>(128, 128, vec4(0.0f));
  // The origin sits below the middle to leave room for the ears: a pointed tip at 1.3 lands near
  // pixel 115 of 128, and the head's lower edge at -0.8 near 23.
  Painter paint(*_portrait, {64.0f, 58.0f}, 44.0f);
  PaintEars(paint, *this);
  paint.Fill([](vec2 p) { return RoundBox(p, {0.0f, 0.0f}, {0.86f, 0.8f}, 0.38f); }, Rgba(fur));
  PaintFace(paint, *this, true);
  // Comes after the head so the collar lies over its lower edge, with a round tag on top.
  if (accessory.a > 0.0f) {
    paint.Fill([](vec2 p) { return RoundBox(p, {0.0f, -0.86f}, {0.62f, 0.11f}, 0.08f); }, Rgba(accessory));
    paint.Fill([](vec2 p) { return Circle(p, {0.0f, -1.02f}, 0.12f); }, vec4(1.0f, 0.82f, 0.25f, 1.0f));
  }
  Grain(*_portrait);
  _portrait->wrap = engine::TextureWrap::Clamp;
  return _portrait;
}

// The painted images are not listed: they are made from these fields and are no content of their
// own.
void PetLook::Reflect(engine::Reflector& r) {
  r.Field("fur", fur);
  r.Field("marking", marking);
  r.Field("muzzle", muzzle);
  r.Field("eyes", eyes);
  r.Field("nose", nose);
  r.Field("accessory", accessory);
  r.Field("pattern", pattern);
  r.Field("ears", ears);
  r.Field("whiskers", whiskers);
}

}  // namespace game
