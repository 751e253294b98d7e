/*
 * Samples a curve, settling the ends first so that the segment search for a t between them stops
 * at the last key at the latest.
 */
#include "engine/core/curve.h"

#include <cmath>

namespace engine {

float Curve::Evaluate(float t) const {
  if (keys.empty()) return 0.0f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  std::size_t i = 1;
  while (keys[i].time < t) ++i;
  const Keyframe& a = keys[i - 1];
  const Keyframe& b = keys[i];
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  const float slope = (b.value - a.value) / span;
  // Tangents are per unit of time but s runs from 0 to 1, hence the scaling: slope 3 over span 2
  // gives 6.
  const float m0 = (std::isnan(a.outTangent) ? slope : a.outTangent) * span;
  const float m1 = (std::isnan(b.inTangent) ? slope : b.inTangent) * span;
  const float s = (t - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * m1;
}

}  // namespace engine
