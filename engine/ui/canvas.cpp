#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/data/reflector.h"
#include "engine/ui/canvas_system.h"

namespace engine {

void Canvas::FitTo(glm::vec2 pixels) {
  const float width = std::max(referenceWidth, 1.0f);
  _scale = std::max(pixels.x, 1.0f) / width;
  _size = {width, std::max(pixels.y, 1.0f) / _scale};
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
