#pragma once
// Gradient: a colour that changes over 0..1, for particles' colour over their
// lifetime. Colour and alpha have keys of their own, so a fade can be set
// without touching the hues; between two keys the value blends linearly and
// outside the keys the end values hold. No colour keys reads as white, no
// alpha keys as opaque.
//   "color": {"colorKeys": [{"time": 0, "color": "#FFE070"}, {"time": 1, "color": "#FF3010"}],
//             "alphaKeys": [{"time": 0, "alpha": 1}, {"time": 1, "alpha": 0}]}
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/color.h"

namespace engine {

class Reflector;

struct GradientColorKey {
  float time = 0.0f;  // 0..1
  Color color;        // its alpha is not used: alpha has keys of its own
  void Reflect(Reflector& r);
};

struct GradientAlphaKey {
  float time = 0.0f;   // 0..1
  float alpha = 1.0f;  // 0..1
  void Reflect(Reflector& r);
};

struct Gradient {
  std::vector<GradientColorKey> colorKeys;  // in increasing time
  std::vector<GradientAlphaKey> alphaKeys;  // in increasing time

  glm::vec4 Evaluate(float t) const;  // RGBA at t
  void Reflect(Reflector& r);
};

}  // namespace engine
