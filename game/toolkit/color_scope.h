#pragma once
// ColorScope: the debug overlay's text colour for one scope. It sets `color`
// (fully transparent black keeps the current one) and puts the old colour
// back when the scope ends.
#include "engine/data/color.h"

namespace game {

class ColorScope {
 public:
  explicit ColorScope(const engine::Color& color);
  ~ColorScope();
  ColorScope(const ColorScope&) = delete;
  ColorScope& operator=(const ColorScope&) = delete;

 private:
  bool _pushed = false;
};

}  // namespace game
