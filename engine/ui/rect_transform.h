#pragma once
// RectTransform: where a canvas element sits and how large it is, relative to
// the rectangle of its parent (the canvas itself for the canvas's children).
//
// Units are canvas units (the canvas is 1080 wide, see canvas.h). The anchors
// are two points in the parent's rectangle given as fractions of it, (0, 0)
// its bottom-left and (1, 1) its top-right; the element's size is the span
// between the anchors plus `sizeDelta`, so equal anchors give a fixed size and
// anchors 0..1 with a zero sizeDelta fill the parent. The pivot, a fraction of
// the element's own rectangle, is the point the element turns and scales
// about and the point `anchoredPosition` places, measured from the anchors'
// reference point.
//
// The object's Transform stays the truth for rotation and scale, and its local
// position is kept equal to the anchors' reference point plus
// anchoredPosition (z is left alone). Code may move the Transform directly
// (tweens of the local position do): the next layout adopts the new place as
// the anchored position, so the element keeps it while the parent resizes.
// Layout runs when the canvas draws or answers a touch; `rect()` is what it
// computed last.
//
// With `safeArea` set, the anchors measure only the part of the parent's
// rectangle that lies clear of the screen's safe-area insets (screen.h): a bar
// anchored to the top edge then hangs below a notch, and buttons anchored to
// the bottom sit above a home bar, while a sibling that fills the parent (a
// background) still reaches under them. The insets are horizontal bands, so
// this suits upright parents.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ui_rect.h"

namespace engine {

class RectTransform final : public Component {
 public:
  // --- Settings (content fields)
  glm::vec2 anchorMin{0.5f, 0.5f};      // fraction of the parent's rectangle
  glm::vec2 anchorMax{0.5f, 0.5f};      // fraction of the parent's rectangle
  glm::vec2 pivot{0.5f, 0.5f};          // fraction of the own rectangle
  glm::vec2 sizeDelta{100.0f, 100.0f};  // canvas units added to the anchors' span
  bool safeArea = false;                // anchors measure the parent's part inside the safe area

  // --- Position (canvas units from the anchors' reference point to the pivot)
  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);  // moves the Transform at once

  // --- Results of the last layout
  UiRect rect() const { return _rect; }  // own rectangle, relative to the pivot, in local units
  glm::vec2 size() const { return _rect.size(); }

  // --- Layout (the canvas calls it top-down each time it lays out)
  // Places the element in `parent` (the parent's rectangle relative to the parent's pivot). The same
  // parent and settings as last time, with the Transform where it was left, give the same place: that
  // call returns at once.
  void Layout(const UiRect& parent);
  // Where `anchor` lies in `parent`, blended by `pivot` between the two anchors.
  static glm::vec2 AnchorReference(const UiRect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                   glm::vec2 pivot);

  // --- Lifecycle
  void Reflect(Reflector& r) override;
  void Awake() override;

 private:
  // What a layout's result follows from, compared bit for bit with the last layout's.
  struct LayoutInputs {
    UiRect parent;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  };
  bool MovedFromOutside() const;
  void WriteLocalPosition();
  LayoutInputs InputsIn(const UiRect& parent) const {
    return {parent, anchorMin, anchorMax, pivot, sizeDelta, _anchoredPosition};
  }

  glm::vec2 _anchoredPosition{0.0f};
  glm::vec2 _anchorReference{0.0f};  // in the parent's local space, as of the last layout
  glm::vec2 _writtenLocal{0.0f};     // the local x, y this component last gave the Transform
  UiRect _rect{{-50.0f, -50.0f}, {50.0f, 50.0f}};
  LayoutInputs _lastLayout{};  // the inputs as the last layout left them
  bool _laidOut = false;
};

// The object's RectTransform, added first when it has none (every canvas element needs one).
RectTransform& EnsureRectTransform(GameObject& go);

}  // namespace engine
