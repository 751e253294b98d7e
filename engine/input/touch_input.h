#pragma once
// TouchInput: the finger source of a World. The game switches it off while it
// must not take touches (outside gameplay); a switched-off source reports no
// fingers and raises no events.
#include "engine/core/world.h"

namespace engine {

class TouchInput {
 public:
  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }

 private:
  bool _enabled = true;
};

inline TouchInput& TouchInputOf(World& world) { return world.Service<TouchInput>(); }

}  // namespace engine
