/*
 * Pops the object from zero to its remembered scale on each enabling.
 */
#include "game/toolkit/scale_up_effect.h"

#include "engine/data/reflector.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace game {

void ScaleUpEffect::Reflect(engine::Reflector& r) {
  r.Field("ease", ease);
  r.Field("scaleDuration", scaleDuration);
}

void ScaleUpEffect::OnEnable() {
  // A near-zero value means no scale is remembered yet; it must be read before the next line
  // zeroes it.
  if (glm::dot(_originalScale, _originalScale) < 1e-10f) _originalScale = transform().localScale();
  transform().SetLocalScale(glm::vec3(0.0f));
  engine::TweenScale(transform(), _originalScale, scaleDuration).SetEase(ease);
}

void ScaleUpEffect::OnDisable() {
  engine::TweensOf(world()).KillTweensOf(&transform(), true);
  transform().SetLocalScale(_originalScale);
}

}  // namespace game
