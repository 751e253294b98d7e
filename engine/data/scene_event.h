#pragma once
// SceneEvent: a list of calls configured in content, each naming a target
// component, one of its scene-callable methods (listed in its Reflect) and an
// optional argument:
//   "onClick": [{"target": "Game", "component": "GameController", "method": "ReloadLevel"}]
// Without "component" the first component of the target that has the method is
// used. Invoke(value) hands `value` to calls that store no argument of their own.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/field_type.h"
#include "engine/data/method_entry.h"

namespace engine {

class SceneEvent {
 public:
  struct Call {
    Ref<Component> target;
    std::string method;
    std::shared_ptr<const nlohmann::json> argument;  // null: none stored
    MethodInvoker invoke;
  };

  void Invoke() const;
  void Invoke(const nlohmann::json& dynamicArgument) const;
  // Hands `value` as written to content (a number, a text, [x, y, z]...).
  template <class T>
  void InvokeWithValue(const T& value) const {
    InvokeWith(&value, FieldTypeOf<T>());
  }
  bool HasCalls() const { return !calls.empty(); }
  // False when the target has no such method. A null argument stores none.
  bool AddCall(Component& target, std::string method);
  bool AddCall(Component& target, std::string method, const nlohmann::json& argument);

  std::vector<Call> calls;

 private:
  void InvokeWith(const void* value, const FieldType& type) const;
};

}  // namespace engine
