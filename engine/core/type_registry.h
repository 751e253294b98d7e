#pragma once
// TypeRegistry: the names under which component types appear in content.
//
// Each module registers its components once at start-up (engine types in
// engine::RegisterEngineTypes, the game's in game::RegisterGameTypes); the
// content loader creates components by these names, and writing content back
// uses the same names. This is program metadata, not game state, so one
// registry serves every World of the process.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/world.h"

namespace engine {

class TypeRegistry {
 public:
  using Factory = std::function<Component&(GameObject&)>;

  template <class T>
  void RegisterComponent(std::string name) {
    Add(std::move(name), typeid(T), [](GameObject& go) -> Component& { return go.AddComponent<T>(); });
  }
  // nullptr when no component type has this name.
  Component* Create(std::string_view name, GameObject& go) const;
  bool Has(std::string_view name) const { return _byName.find(name) != _byName.end(); }
  std::string_view NameOf(const std::type_info& type) const;  // the C++ name when unregistered

 private:
  void Add(std::string name, const std::type_info& type, Factory factory);
  std::map<std::string, Factory, std::less<>> _byName;
  std::unordered_map<std::type_index, std::string> _names;
};

TypeRegistry& Types();  // the process's registry

}  // namespace engine
