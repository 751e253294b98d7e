/*
 * Keeps a map from content name to factory and one from C++ type to content name, filled together
 * by Add, so a component can be created by name and its name found from its type.
 */
#include "engine/core/type_registry.h"

#include <cassert>

#include "engine/core/world.h"

namespace engine {

TypeRegistry& Types() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Add(std::string name, const std::type_info& type, Factory factory) {
  auto existing = _names.find(type);
  if (existing != _names.end()) {
    assert(existing->second == name && "TypeRegistry: one type registered under two names");
    // Registering the same pair again changes nothing; the first factory stays.
    return;
  }
  assert(_byName.find(name) == _byName.end() && "TypeRegistry: two types share one content name");
  _names.emplace(type, name);
  _byName.emplace(std::move(name), std::move(factory));
}

Component* TypeRegistry::Create(std::string_view name, GameObject& go) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : &it->second(go);
}

std::string_view TypeRegistry::NameOf(const std::type_info& type) const {
  auto it = _names.find(type);
  return it == _names.end() ? std::string_view(type.name()) : std::string_view(it->second);
}

}  // namespace engine
