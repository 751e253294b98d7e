#pragma once
// Image: a coloured shape on the canvas, optionally textured and filled.
//
// Shapes, drawn from a signed distance so edges stay smooth at any size:
//   Rectangle         the whole rectangle
//   RoundedRectangle  corners rounded by `cornerRadius` (at most half the shorter side)
//   Circle            the ellipse inscribed in the rectangle (a circle when it is square)
//   Ring              the circle's outer `ringThickness` band
// A texture, when set, spans the rectangle and is multiplied by `color`.
//
// A fill shows only the part `fillAmount` (0..1) of the shape, growing from
// `fillOrigin`:
//   Horizontal  from the Left or Right edge
//   Vertical    from the Bottom or Top edge
//   Radial360   around the centre, starting towards Bottom, Right, Top or Left
//   Radial180   around the middle of the Bottom, Left, Top or Right edge
//   Radial90    around the BottomLeft, TopLeft, TopRight or BottomRight corner
// Radial fills turn clockwise when `fillClockwise` is set, counter-clockwise
// otherwise; angles are measured in the rectangle stretched to a square, so
// half of a Radial90 fill always ends on the diagonal. An origin that does not
// belong to the method reads as the method's first one (with one UI line).
// A tachometer arc is a Ring with a Radial360 fill from the Top, clockwise.
#include <memory>

#include "engine/data/color.h"
#include "engine/data/enum_names.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

enum class ImageShape { Rectangle, RoundedRectangle, Circle, Ring };
enum class FillMethod { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };
enum class FillOrigin { Bottom, Right, Top, Left, BottomLeft, TopLeft, TopRight, BottomRight };

class Image final : public Graphic {
 public:
  // --- Shape (content fields; lengths in local units)
  ImageShape shape = ImageShape::Rectangle;
  float cornerRadius = 24.0f;        // RoundedRectangle
  float ringThickness = 16.0f;       // Ring
  std::shared_ptr<Texture> texture;  // set in code; nullptr: plain colour

  // --- Fill (content fields)
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Bottom;
  bool fillClockwise = true;
  float fillAmount = 1.0f;  // 0..1; values outside are clamped when drawn

  // --- Drawing
  void AddTo(UiMesh& mesh, const UiDrawContext& context) override;
  // The shader parameters of this image's shape and fill for a rectangle of `halfSize`.
  UiQuadStyle Style(glm::vec2 halfSize) const;

  // --- Lifecycle
  void Reflect(Reflector& r) override;
  void Awake() override;  // checks that the fill origin suits the method

 private:
  FillOrigin EffectiveOrigin() const;
};

// --- Tweens of images and other graphics: the component is their target and owner.
Tween TweenFillAmount(Image& image, float to, float duration);  // `to` clamped to 0..1
Tween TweenAlpha(Graphic& graphic, float to, float duration);
Tween TweenColor(Graphic& graphic, const Color& to, float duration);

template <>
struct EnumNames<ImageShape> {
  static constexpr std::array names{std::pair{ImageShape::Rectangle, "Rectangle"},
                                    std::pair{ImageShape::RoundedRectangle, "RoundedRectangle"},
                                    std::pair{ImageShape::Circle, "Circle"},
                                    std::pair{ImageShape::Ring, "Ring"}};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::array names{
      std::pair{FillMethod::None, "None"},           std::pair{FillMethod::Horizontal, "Horizontal"},
      std::pair{FillMethod::Vertical, "Vertical"},   std::pair{FillMethod::Radial90, "Radial90"},
      std::pair{FillMethod::Radial180, "Radial180"}, std::pair{FillMethod::Radial360, "Radial360"}};
};
template <>
struct EnumNames<FillOrigin> {
  static constexpr std::array names{std::pair{FillOrigin::Bottom, "Bottom"},
                                    std::pair{FillOrigin::Right, "Right"},
                                    std::pair{FillOrigin::Top, "Top"},
                                    std::pair{FillOrigin::Left, "Left"},
                                    std::pair{FillOrigin::BottomLeft, "BottomLeft"},
                                    std::pair{FillOrigin::TopLeft, "TopLeft"},
                                    std::pair{FillOrigin::TopRight, "TopRight"},
                                    std::pair{FillOrigin::BottomRight, "BottomRight"}};
};

}  // namespace engine
