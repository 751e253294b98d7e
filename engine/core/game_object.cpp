/*
 * Passes activation on to the World and builds an object's path from its parents.
 */
#include "engine/core/game_object.h"

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject() : _transform(*this) {}

void GameObject::SetActive(bool active) {
  world().SetActive(*this, active);
}

bool GameObject::IsBeingRemoved(const Component* c) {
  return c->_removed;
}

std::string GameObject::Path() const {
  std::string path = _name;
  // Climbs to the root, prepending each name: "Wheel" under "Car" gives "Car/Wheel".
  for (const Transform* t = _transform.parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

}  // namespace engine
