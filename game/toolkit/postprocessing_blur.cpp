/*
 * Turns the component's enabled state into a hold on the world's full-screen blur; `_holding`
 * pairs each Hold with one LetGo, even if a callback repeats.
 */
#include "game/toolkit/postprocessing_blur.h"

#include "engine/data/reflector.h"
#include "engine/render/fullscreen_blur.h"

namespace game {

void PostprocessingBlur::Reflect(engine::Reflector& r) {
  r.Field("radius", radius);
  r.Field("spacing", spacing);
}

void PostprocessingBlur::OnEnable() {
  if (_holding) return;
  engine::FullScreenBlurOf(world()).Hold(radius, spacing);
  _holding = true;
}

void PostprocessingBlur::OnDisable() {
  if (!_holding) return;
  engine::FullScreenBlurOf(world()).LetGo();
  _holding = false;
}

}  // namespace game
