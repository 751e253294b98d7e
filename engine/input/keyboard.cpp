/*
 * Keeps a keyboard registered with its world for its own lifetime.
 */
#include "engine/input/keyboard.h"

namespace engine {

Keyboard::Keyboard(World& world) : _world(world) {
  _world.AddSystem(*this);
}

Keyboard::~Keyboard() {
  _world.RemoveSystem(*this);
}

}  // namespace engine
