#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/render/texture.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

bool Suits(FillMethod method, FillOrigin origin) {
  switch (method) {
    case FillMethod::None:
      return true;
    case FillMethod::Horizontal:
      return origin == FillOrigin::Left || origin == FillOrigin::Right;
    case FillMethod::Vertical:
      return origin == FillOrigin::Bottom || origin == FillOrigin::Top;
    case FillMethod::Radial90:
      return origin >= FillOrigin::BottomLeft;
    case FillMethod::Radial180:
    case FillMethod::Radial360:
      return origin <= FillOrigin::Left;
  }
  return false;
}

FillOrigin FirstOrigin(FillMethod method) {
  switch (method) {
    case FillMethod::Horizontal:
      return FillOrigin::Left;
    case FillMethod::Radial90:
      return FillOrigin::BottomLeft;
    default:
      return FillOrigin::Bottom;
  }
}

// Angles (radians, counter-clockwise from +x) of the directions the named sides and corners face.
float SideAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Bottom:
      return -0.5f * kPi;
    case FillOrigin::Right:
      return 0.0f;
    case FillOrigin::Top:
      return 0.5f * kPi;
    case FillOrigin::Left:
      return kPi;
    case FillOrigin::BottomLeft:
      return -0.75f * kPi;
    case FillOrigin::TopLeft:
      return 0.75f * kPi;
    case FillOrigin::TopRight:
      return 0.25f * kPi;
    case FillOrigin::BottomRight:
      return -0.25f * kPi;
  }
  return 0.0f;
}

glm::vec2 SidePoint(FillOrigin origin, glm::vec2 half) {
  const float a = SideAngle(origin);
  return glm::round(glm::vec2(std::cos(a), std::sin(a))) * half;
}

// How a radial kind stretches the rectangle before it measures angles (as the shader does).
glm::vec2 AngleUnit(UiFillKind kind, glm::vec2 half) {
  switch (kind) {
    case UiFillKind::Radial180OnHorizontalEdge:
      return {half.x, 2.0f * half.y};
    case UiFillKind::Radial180OnVerticalEdge:
      return {2.0f * half.x, half.y};
    case UiFillKind::Radial90:
      return 2.0f * half;
    default:
      return half;
  }
}

// The part of a rectangle (about its centre) that a fill keeps: the cut side of
// a linear fill, the box around a radial fill's sector.
UiRect FilledPart(const UiQuadStyle& style, glm::vec2 half) {
  const UiRect whole{-half, half};
  const glm::vec4& f = style.fillParameters;
  if (style.fill == UiFillKind::None) return whole;
  UiRect part = whole;
  if (style.fill == UiFillKind::Linear) {
    // Kept where dot(p, n) <= z, n being one of the four axis directions.
    if (f.x > 0.5f) part.max.x = std::min(part.max.x, f.z);
    if (f.x < -0.5f) part.min.x = std::max(part.min.x, -f.z);
    if (f.y > 0.5f) part.max.y = std::min(part.max.y, f.z);
    if (f.y < -0.5f) part.min.y = std::max(part.min.y, -f.z);
    return part;
  }
  const float span = std::abs(f.w);
  if (span >= 2.0f * kPi - 1e-4f) return whole;
  // The sector's box: its centre, both ends and every axis direction it sweeps
  // past, far enough out to leave the rectangle, then cut back to the rectangle.
  const glm::vec2 centre(f.x, f.y), unit = AngleUnit(style.fill, half);
  const float reach = 3.0f;  // in stretched units, beyond any corner
  UiRect box{centre, centre};
  auto take = [&](float angle) {
    const glm::vec2 p = centre + reach * unit * glm::vec2(std::cos(angle), std::sin(angle));
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
  };
  take(f.z);
  take(f.z + f.w);
  for (int quarter = 0; quarter < 4; ++quarter) {
    const float axis = 0.5f * kPi * static_cast<float>(quarter);
    float swept = std::fmod((f.w < 0.0f ? f.z - axis : axis - f.z), 2.0f * kPi);
    if (swept < 0.0f) swept += 2.0f * kPi;
    if (swept <= span) take(axis);
  }
  return {glm::max(box.min, whole.min), glm::max(glm::min(box.max, whole.max), glm::max(box.min, whole.min))};
}

}  // namespace

FillOrigin Image::EffectiveOrigin() const {
  return Suits(fillMethod, fillOrigin) ? fillOrigin : FirstOrigin(fillMethod);
}

UiQuadStyle Image::Style(glm::vec2 half) const {
  UiQuadStyle style;
  switch (shape) {
    case ImageShape::Rectangle:
      style.shape = UiShapeKind::Rectangle;
      break;
    case ImageShape::RoundedRectangle:
      style.shape = UiShapeKind::RoundedRectangle;
      break;
    case ImageShape::Circle:
      style.shape = UiShapeKind::Ellipse;
      break;
    case ImageShape::Ring:
      style.shape = UiShapeKind::Ring;
      break;
  }
  const float shorter = std::min(half.x, half.y);
  style.cornerRadius = shape == ImageShape::RoundedRectangle ? std::clamp(cornerRadius, 0.0f, shorter) : 0.0f;
  style.ringThickness = std::clamp(ringThickness, 0.0f, shorter);
  if (texture)
    style.textureSize = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};

  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  const FillOrigin origin = EffectiveOrigin();
  const float turn = fillClockwise ? -1.0f : 1.0f;  // clockwise is towards smaller angles
  // The part kept by a linear fill lies where dot(p, n) <= z: from the origin edge up to the cut.
  auto linear = [&](glm::vec2 towards, float extent) {
    style.fill = UiFillKind::Linear;
    style.fillParameters = {towards, -extent + 2.0f * extent * amount, 0.0f};
  };
  // A radial fill sweeps `span` from `start` about `centre`.
  auto radial = [&](UiFillKind kind, glm::vec2 centre, float start, float span) {
    style.fill = kind;
    style.fillParameters = {centre, start, turn * amount * span};
  };
  switch (fillMethod) {
    case FillMethod::None:
      break;
    case FillMethod::Horizontal:
      linear({origin == FillOrigin::Left ? 1.0f : -1.0f, 0.0f}, half.x);
      break;
    case FillMethod::Vertical:
      linear({0.0f, origin == FillOrigin::Bottom ? 1.0f : -1.0f}, half.y);
      break;
    case FillMethod::Radial360:
      radial(UiFillKind::Radial360, glm::vec2(0.0f), SideAngle(origin), 2.0f * kPi);
      break;
    case FillMethod::Radial180: {
      // Around the middle of the origin edge: the half turn starts along the edge,
      // a quarter turn back against the sweep from the inward direction.
      const float inward = SideAngle(origin) + kPi;
      const bool horizontalEdge = origin == FillOrigin::Bottom || origin == FillOrigin::Top;
      radial(horizontalEdge ? UiFillKind::Radial180OnHorizontalEdge : UiFillKind::Radial180OnVerticalEdge,
             SidePoint(origin, half), inward - turn * 0.5f * kPi, kPi);
      break;
    }
    case FillMethod::Radial90: {
      const float inward = SideAngle(origin) + kPi;
      radial(UiFillKind::Radial90, SidePoint(origin, half), inward - turn * 0.25f * kPi, 0.5f * kPi);
      break;
    }
  }
  return style;
}

void Image::AddTo(UiMesh& mesh, const UiDrawContext& context) {
  const glm::vec2 half = 0.5f * context.rect.size();
  if (half.x <= 0.0f || half.y <= 0.0f || context.color.a <= 0.0f) return;
  if (fillMethod != FillMethod::None && fillAmount <= 0.0f) return;
  const UiQuadStyle style = Style(half);
  const UiRect part = FilledPart(style, half);
  const glm::vec2 centre = context.rect.center();
  mesh.SetTexture(texture.get());
  mesh.AddQuad(context.toPixels, context.rect, {centre + part.min, centre + part.max},
               {{0.0f, 0.0f}, {1.0f, 1.0f}}, context.color, style);
}

void Image::Reflect(Reflector& r) {
  Graphic::Reflect(r);
  r.Field("shape", shape);
  r.Field("cornerRadius", cornerRadius);
  r.Field("ringThickness", ringThickness);
  r.Field("fillMethod", fillMethod);
  r.Field("fillOrigin", fillOrigin);
  r.Field("fillClockwise", fillClockwise);
  r.Field("fillAmount", fillAmount);
}

void Image::Awake() {
  Graphic::Awake();
  if (Suits(fillMethod, fillOrigin)) return;
  auto name = [](auto value, const auto& names) -> std::string {
    for (const auto& [v, n] : names)
      if (v == value) return n;
    return "?";
  };
  LogWarning("UI", "fill origin " + name(fillOrigin, EnumNames<FillOrigin>::names) + " does not suit " +
                       name(fillMethod, EnumNames<FillMethod>::names) + "; using " +
                       name(FirstOrigin(fillMethod), EnumNames<FillOrigin>::names));
}

Tween TweenFillAmount(Image& image, float to, float duration) {
  return TweenValue<float>(
      image.world(), [&image] { return image.fillAmount; }, [&image](float v) { image.fillAmount = v; },
      std::clamp(to, 0.0f, 1.0f), duration, &image, image.id());
}

Tween TweenAlpha(Graphic& graphic, float to, float duration) {
  return TweenValue<float>(
      graphic.world(), [&graphic] { return graphic.alpha(); }, [&graphic](float v) { graphic.SetAlpha(v); },
      to, duration, &graphic, graphic.id());
}

Tween TweenColor(Graphic& graphic, const Color& to, float duration) {
  return TweenColor(
      graphic.world(), [&graphic] { return graphic.color.vec(); },
      [&graphic](const glm::vec4& v) {
        graphic.color = {v.r, v.g, v.b, v.a};
      },
      to.vec(), duration, &graphic, graphic.id());
}

}  // namespace engine
