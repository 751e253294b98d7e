// The content fields of Curve and Keyframe. They live with the reflector, which
// sits above the core that declares the two types.
#include <cmath>

#include "engine/core/curve.h"
#include "engine/data/reflector.h"

namespace engine {

void Keyframe::Reflect(Reflector& r) {
  r.Field("time", time);
  r.Field("value", value);
  if (r.mode() != Reflector::Mode::Write || !std::isnan(inTangent)) r.Field("inTangent", inTangent);
  if (r.mode() != Reflector::Mode::Write || !std::isnan(outTangent)) r.Field("outTangent", outTangent);
}

void Curve::Reflect(Reflector& r) {
  r.Field("keys", keys);
}

}  // namespace engine
