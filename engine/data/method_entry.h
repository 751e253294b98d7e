#pragma once
// MethodEntry: a scene-callable method of a component, as its Reflect lists it:
// invoked with a JSON argument (null for none).
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;

using MethodInvoker = std::function<void(Component&, const nlohmann::json&)>;
struct MethodEntry {
  std::string name;
  MethodInvoker invoke;
  bool takesArgument = false;
};

}  // namespace engine
