#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/data/reflector.h"
#include "engine/ui/canvas_system.h"

namespace engine {

void Canvas::FitTo(glm::vec2 pixels, glm::vec2 insets) {
  const float width = std::max(referenceWidth, 1.0f);
  _scale = std::max(pixels.x, 1.0f) / width;
  _size = {width, std::max(pixels.y, 1.0f) / _scale};
  _safe = rect();
  // Insets that would leave no room keep the middle line, so anchored elements still have a place.
  const glm::vec2 units = glm::max(insets, glm::vec2(0.0f)) / _scale;
  _safe.min.y += units.y;
  _safe.max.y -= units.x;
  if (_safe.min.y > _safe.max.y) _safe.min.y = _safe.max.y = 0.5f * (_safe.min.y + _safe.max.y);
  Transform& t = transform();
  t.SetPosition({0.5f * pixels, 0.0f});
  t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  t.SetLocalScale(glm::vec3(_scale));
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screen) const {
  return screen / _scale;
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvas) const {
  return canvas * _scale;
}

void Canvas::Reflect(Reflector& r) {
  r.Field("referenceWidth", referenceWidth);
  r.Field("sortingOrder", sortingOrder);
}

void Canvas::OnEnable() {
  CanvasSystemOf(world()).AddCanvas(*this);
}

void Canvas::OnDisable() {
  // Without a system there is nothing to leave, and none is made just for that.
  if (auto* system = world().FindService<CanvasSystem>()) system->RemoveCanvas(*this);
}

}  // namespace engine
