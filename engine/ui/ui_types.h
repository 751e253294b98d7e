#pragma once
// Registers the canvas UI's component types under their content names
// (Canvas, RectTransform, Image, Text, Button, Mask, CanvasGroup). Idempotent.
namespace engine {
void RegisterUiTypes();
}
