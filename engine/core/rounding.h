#pragma once
// RoundHalfToEven: the one rounding of every number the player sees — the
// nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2).
//
// Done by hand rather than through the floating-point environment, which any
// library may change. The fraction of a float is exact, so a half is seen as a
// half.
#include <cmath>

namespace engine {

inline float RoundHalfToEven(float x) {
  float rounded = std::floor(x);
  const float fraction = x - rounded;
  if (fraction > 0.5f || (fraction == 0.5f && std::fmod(rounded, 2.0f) != 0.0f)) rounded += 1.0f;
  return rounded;
}

}  // namespace engine
