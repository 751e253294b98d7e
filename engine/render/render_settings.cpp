/*
 * Hands every colour, fog value and switch to the Reflector under its member name, so changing a
 * string here changes the reflected name.
 */
#include "engine/render/render_settings.h"

#include "engine/data/reflector.h"

namespace engine {

void RenderSettings::Reflect(Reflector& r) {
  r.Field("ambientColor", ambientColor);
  r.Field("fog", fog);
  r.Field("fogColor", fogColor);
  r.Field("fogStart", fogStart);
  r.Field("fogEnd", fogEnd);
  r.Field("skyTopColor", skyTopColor);
  r.Field("skyHorizonColor", skyHorizonColor);
  r.Field("skyBottomColor", skyBottomColor);
}

}  // namespace engine
