#pragma once
// Canvas: the root of a screen-space UI, drawn over the 3D frame.
//
// Its children are laid out in canvas units: the canvas is `referenceWidth`
// (1080) units wide whatever the screen, and as tall as the screen's aspect
// makes it (1920 on a 9:16 portrait screen, the shape the art is made for). Matching the
// width suits a portrait game: on a taller phone the canvas grows taller and
// elements anchored to the top or bottom edge stay on them, and nothing is
// ever cut off at the sides. One canvas unit is `scaleFactor()` pixels.
//
// The canvas places its own Transform so that world positions under it are
// screen pixels (y up from the bottom): its object sits at the screen's centre
// with a uniform scale of scaleFactor(). Keep a canvas object at the root.
// Canvases draw in `sortingOrder` (higher above), and every element under one
// in hierarchy order, depth first. See canvas_system.h for drawing and touch.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas final : public Component {
 public:
  // --- Settings (content fields)
  float referenceWidth = 1080.0f;  // canvas units across every screen
  int sortingOrder = 0;            // higher draws above and takes touches first

  // --- Scale (as of the last fit; the canvas fits itself whenever it lays out)
  float scaleFactor() const { return _scale; }                   // pixels per canvas unit
  UiRect rect() const { return {-0.5f * _size, 0.5f * _size}; }  // the whole canvas, about its centre
  UiRect safeRect() const { return _safe; }  // the part clear of the screen's insets, about the centre
  glm::vec2 ScreenToCanvas(glm::vec2 screen) const;  // pixels -> canvas units from the bottom-left
  glm::vec2 CanvasToScreen(glm::vec2 canvas) const;  // canvas units from the bottom-left -> pixels

  // Sizes the canvas for a target of `pixels` and places its Transform accordingly;
  // `insets` are the target's safe-area bands in pixels (x: top, y: bottom).
  void FitTo(glm::vec2 pixels, glm::vec2 insets = glm::vec2(0.0f));

  // --- Lifecycle
  void Reflect(Reflector& r) override;
  void OnEnable() override;   // joins the world's canvas system
  void OnDisable() override;  // leaves it

 private:
  float _scale = 0.5f;                // pixels per unit; 0.5 fits the default 540-pixel screen
  glm::vec2 _size{1080.0f, 1920.0f};  // canvas units
  UiRect _safe{-0.5f * _size, 0.5f * _size};
};

}  // namespace engine
