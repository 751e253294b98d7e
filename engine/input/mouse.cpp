/*
 * Registers the mouse with its world and applies the pending position and button changes each
 * input phase.
 */
#include "engine/input/mouse.h"

namespace engine {

Mouse::Mouse(World& world) : _world(world) {
  _world.AddSystem(*this);
}

Mouse::~Mouse() {
  _world.RemoveSystem(*this);
}

void Mouse::OnInput() {
  if (_pendingPosition) _position = *_pendingPosition;
  _pendingPosition.reset();
  _buttons.Apply();
}

}  // namespace engine
