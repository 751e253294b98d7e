#pragma once
// RenderSettings: the look of the world around the objects (a World service):
// ambient light, distance fog and the sky gradient cameras clear to.
//
// Colours are RGBA 0..1 drawn as given. The sky blends from the horizon colour
// (at eye level) to the top colour straight up and to the bottom colour
// straight down. Fog is linear in the distance in front of the camera (along
// its forward): nothing below fogStart, the whole fog colour from fogEnd on. Keeping the fog colour equal
// to the horizon colour lets far objects melt into the sky.
#include "engine/core/world.h"
#include "engine/data/color.h"

namespace engine {

struct RenderSettings {
  // --- Light
  Color ambientColor{0.42f, 0.45f, 0.52f, 1.0f};  // added to every lit face, times its colour

  // --- Fog
  bool fog = true;
  Color fogColor{0.78f, 0.88f, 0.97f, 1.0f};
  float fogStart = 40.0f;  // m in front of the camera where fog begins
  float fogEnd = 160.0f;   // m in front of the camera where only fog is left

  // --- Sky
  Color skyTopColor{0.29f, 0.55f, 0.92f, 1.0f};
  Color skyHorizonColor{0.78f, 0.88f, 0.97f, 1.0f};
  Color skyBottomColor{0.55f, 0.60f, 0.66f, 1.0f};

  void Reflect(Reflector& r);  // every field under its own name
};

inline RenderSettings& RenderSettingsOf(World& world) {
  return world.Service<RenderSettings>();
}

}  // namespace engine
