#pragma once
// AnimatorSetter: when created, sets one parameter of the Animator on its
// object to a fixed value (or fires a trigger): a scene's way to pose a
// character without code.
#include <array>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/data/enum_names.h"

namespace game {

enum class ParameterType { Float = 0, Int = 1, Boolean = 2, Trigger = 3 };

class AnimatorSetter final : public engine::Component {
 public:
  // --- Content (only the value matching the type is used)
  std::string parameterName;
  ParameterType parameterType = ParameterType::Float;
  float floatValue = 0.0f;
  int intValue = 0;
  bool booleanValue = false;

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Awake() override;  // sets it; logged without an Animator
};

}  // namespace game

template <>
struct engine::EnumNames<game::ParameterType> {
  static constexpr std::array names{
      std::pair{game::ParameterType::Float, "Float"}, std::pair{game::ParameterType::Int, "Int"},
      std::pair{game::ParameterType::Boolean, "Boolean"}, std::pair{game::ParameterType::Trigger, "Trigger"}};
};
