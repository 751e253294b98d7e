/*
 * Evaluates a colour and an alpha over time from two separate key lists, both through Blend, so
 * the lists may differ in length and times. Keys have to be in rising time order, as nothing here
 * sorts them.
 */
#include "engine/render/particle_gradient.h"

#include "engine/data/reflector.h"

#include <algorithm>

namespace engine {
namespace {

// The keys' value at t: linear between neighbours, the end values outside them.
template <class Key, class Value, class Get>
Value Blend(const std::vector<Key>& keys, float t, Value fallback, Get get) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  // The search stops inside the list because t is below the last key's time here.
  std::size_t i = 1;
  while (keys[i].time < t) ++i;
  const Key& a = keys[i - 1];
  const Key& b = keys[i];
  const float span = b.time - a.time;
  if (span <= 0.0f) return get(b);
  // With value 1 at 0.2 and 0 at 0.6, t = 0.3 is a quarter of the way and gives 0.75.
  return get(a) + (get(b) - get(a)) * ((t - a.time) / span);
}

}  // namespace

void GradientColorKey::Reflect(Reflector& r) {
  r.Field("time", time);
  r.Field("color", color);
}

void GradientAlphaKey::Reflect(Reflector& r) {
  r.Field("time", time);
  r.Field("alpha", alpha);
}

void Gradient::Reflect(Reflector& r) {
  r.Field("colorKeys", colorKeys);
  r.Field("alphaKeys", alphaKeys);
}

// A colour key's own alpha is not used. With both lists empty the result is opaque white.
glm::vec4 Gradient::Evaluate(float t) const {
  const glm::vec3 rgb = Blend(colorKeys, t, glm::vec3(1.0f), [](const GradientColorKey& k) {
    return glm::vec3(k.color.r, k.color.g, k.color.b);
  });
  const float alpha = Blend(alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return {rgb, alpha};
}

}  // namespace engine
