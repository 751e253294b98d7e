#include "game/toolkit/arcade_idle/ground_fill.h"

#include <algorithm>

namespace game {

void GroundFill::Reflect(engine::Reflector& r) {
  r.Field("length", length);
}

void GroundFill::Awake() {
  _left = transform().localPosition().x - 0.5f * length;
  SetFillAmount(0.0f);
}

void GroundFill::SetFillAmount(float fill) {
  _fill = std::clamp(fill, 0.0f, 1.0f);
  engine::Transform& t = transform();
  glm::vec3 scale = t.localScale();
  glm::vec3 position = t.localPosition();
  // A sliver is left so an empty bar does not collapse to a degenerate box.
  scale.x = std::max(length * _fill, 1e-3f);
  position.x = _left + 0.5f * scale.x;
  t.SetLocalScale(scale);
  t.SetLocalPosition(position);
}

}  // namespace game
