#pragma once
// Graphic: the base of everything a canvas draws (Image, Text).
//
// A graphic fills its object's rectangle (RectTransform) and is drawn in
// hierarchy order, tinted by `color`, faded by the CanvasGroups above it and
// clipped by the Masks above it. Graphics are transparent to touches unless
// `raycastTarget` is set: Buttons take touches over their own rectangle, and
// decorative images and labels let them through to the game. A raycast target
// that is not part of a button still counts as "over UI" and hides what lies
// below it.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/data/color.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class FontLibrary;
class UiMesh;

// What the canvas hands a graphic when it draws it.
struct UiDrawContext {
  glm::mat4 toPixels{1.0f};  // local units -> pixels
  UiRect rect;               // the graphic's rectangle in local units
  glm::vec4 color{1.0f};     // `color` with the groups' alpha and the button's tint applied
  FontLibrary* fonts = nullptr;
};

class Graphic : public Component {
 public:
  // --- Settings (content fields)
  Color color;                 // RGBA 0..1; white by default
  bool raycastTarget = false;  // takes touches (see above)

  // --- Colour helpers (the tweens use these)
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }  // the colour channels stay

  // --- Drawing (called by the canvas system with the mesh's clip already set)
  virtual void AddTo(UiMesh& mesh, const UiDrawContext& context) = 0;

  // --- Lifecycle
  void Reflect(Reflector& r) override;
  void Awake() override;  // adds a RectTransform when the object has none
};

}  // namespace engine
