#pragma once
// The parts the canvas builds its layout, touch targets and mesh from. The
// canvas system asks which part a component is once per C++ type (a search
// through the type hierarchy) and keeps the answer, so a frame's layout costs
// a table look-up per component.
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
