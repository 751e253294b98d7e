#pragma once
// The parts the canvas builds its layout, touch targets and mesh from. Each
// of these components answers Component::canvasPart() with its value.
namespace engine {

enum CanvasPart : int {
  kNotACanvasPart = 0,
  kRectTransformPart,
  kCanvasGroupPart,
  kButtonPart,
  kMaskPart,
  kGraphicPart,  // Image, Text and every other Graphic
};

}  // namespace engine
