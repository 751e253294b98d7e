#pragma once
// PostprocessingBlur: blurs the game's picture under the canvas while its
// object is active and it is enabled. Put it on a screen's object (the pause
// screen, the store) and the race behind that screen goes soft whenever the
// screen shows; several screens may hold the blur at once.
//
// The blur is the renderer's two-pass one (engine/render/fullscreen_blur.h):
// pass 0 along the rows, pass 1 along the columns.
//   {"type": "PostprocessingBlur", "radius": 8, "spacing": 2}
#include "engine/core/component.h"

namespace game {

class PostprocessingBlur final : public engine::Component {
 public:
  // --- Content
  int radius = 6;   // taps either side, 0..16: the softness
  int spacing = 2;  // pixels between taps: the reach (radius x spacing pixels either side)

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void OnEnable() override;   // holds the blur
  void OnDisable() override;  // lets it go

 private:
  bool _holding = false;
};

}  // namespace game
