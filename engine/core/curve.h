#pragma once
// Curve: a key-framed float function of one variable (acceleration over
// normalised speed, fades over time). Between two keys it is a cubic Hermite
// segment; a key that names no tangent takes the slope of the straight line to
// its neighbour, so a curve of bare keys is a polyline. Outside the keys the
// end values hold.
//   "Acceleration": {"keys": [{"time": 0, "value": 30}, {"time": 1, "value": 4}]}
#include <limits>
#include <vector>

namespace engine {

class Reflector;  // the Reflect members are defined in engine/data, with the reflector

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = std::numeric_limits<float>::quiet_NaN();   // slope arriving; NaN: straight line
  float outTangent = std::numeric_limits<float>::quiet_NaN();  // slope leaving; NaN: straight line
  void Reflect(Reflector& r);
};

struct Curve {
  std::vector<Keyframe> keys;  // in increasing time

  float Evaluate(float t) const;  // 0 for a curve without keys
  static Curve Constant(float value) { return Curve{{Keyframe{0.0f, value}}}; }
  static Curve Line(float t0, float v0, float t1, float v1) {
    return Curve{{Keyframe{t0, v0}, Keyframe{t1, v1}}};
  }
  void Reflect(Reflector& r);
};

}  // namespace engine
