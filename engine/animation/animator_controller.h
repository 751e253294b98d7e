#pragma once
// AnimatorController: the state machine an Animator plays, a data asset
// (`*.asset.json`, type "AnimatorController"):
//
//   {"type": "AnimatorController",
//    "parameters": [{"name": "speed", "type": "Float"}, {"name": "jump", "type": "Trigger"}],
//    "states": [{"name": "Idle", "clip": "animation/idle.asset.json"},
//               {"name": "Run", "clip": "animation/run.asset.json", "speedParameter": "speed"}],
//    "transitions": [{"from": "Idle", "to": "Run", "duration": 0.2,
//                     "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 0.1}]},
//                    {"from": "Any", "to": "Idle", "conditions": [{"parameter": "jump", "mode": "If"}]}]}
//
// The first state is where the machine starts unless `defaultState` names
// another. A transition fires when all of its conditions hold and, when it has
// an exit time, once the state has played that fraction of its clip (1: to the
// end); one with neither waits for the clip's end. "Any" transitions are
// checked first and never re-enter the state they lead to. A trigger is used up
// by the transition it fires. Reading reports names that resolve to nothing.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/data/asset.h"
#include "engine/data/enum_names.h"

namespace engine {

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
template <>
struct EnumNames<AnimatorParameterType> {
  static constexpr std::array names{
      std::pair{AnimatorParameterType::Float, "Float"}, std::pair{AnimatorParameterType::Int, "Int"},
      std::pair{AnimatorParameterType::Bool, "Bool"}, std::pair{AnimatorParameterType::Trigger, "Trigger"}};
};

// How a condition compares its parameter (bools and triggers: If / IfNot).
enum class ConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };
template <>
struct EnumNames<ConditionMode> {
  static constexpr std::array names{
      std::pair{ConditionMode::If, "If"},           std::pair{ConditionMode::IfNot, "IfNot"},
      std::pair{ConditionMode::Greater, "Greater"}, std::pair{ConditionMode::Less, "Less"},
      std::pair{ConditionMode::Equals, "Equals"},   std::pair{ConditionMode::NotEqual, "NotEqual"}};
};

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0.0f;  // ints round it, bools read non-zero as true
  void Reflect(Reflector& r);
};

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
  int parameterIndex = -1;  // resolved on reading
  void Reflect(Reflector& r);
};

struct AnimatorState {
  std::string name;
  AssetRef<AnimationClip> clip;  // none: the state holds the pose it was entered with
  float speed = 1.0f;            // playback rate
  std::string speedParameter;    // a Float parameter multiplying `speed`; "" for none
  int speedParameterIndex = -1;  // resolved on reading
  void Reflect(Reflector& r);
};

struct AnimatorTransition {
  static constexpr const char* kAnyState = "Any";
  std::string from;  // a state, or "Any"
  std::string to;
  float duration = 0.0f;   // seconds of cross-fade
  float exitTime = -1.0f;  // fraction of the source clip that must have played; negative: none
  std::vector<AnimatorCondition> conditions;
  int fromIndex = -1, toIndex = -1;  // resolved on reading; fromIndex -1 is "Any"
  void Reflect(Reflector& r);
};

class AnimatorController final : public Asset {
 public:
  // --- Content
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // "" : the first state

  // --- Lookups (-1 when nothing has the name)
  int ParameterIndex(std::string_view name) const;
  int StateIndex(std::string_view name) const;
  int defaultStateIndex() const { return _defaultStateIndex; }

  void Reflect(Reflector& r) override;  // also resolves every name

 private:
  int _defaultStateIndex = 0;
};

}  // namespace engine
