/*
 * Applies one configured parameter to the Animator a single time, in Awake, with the setter picked
 * by the parameter's type.
 */
#include "game/toolkit/animator_setter.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/data/reflector.h"

namespace game {

void AnimatorSetter::Reflect(engine::Reflector& r) {
  // All three values are loaded whatever the type is, so changing only the type brings a different
  // stored value into use.
  r.Field("parameterName", parameterName);
  r.Field("parameterType", parameterType);
  r.Field("floatValue", floatValue);
  r.Field("intValue", intValue);
  r.Field("booleanValue", booleanValue);
}

void AnimatorSetter::Awake() {
  auto* animator = GetComponent<engine::Animator>();
  // Every case below uses the animator pointer, so this check has to come before the switch.
  ENGINE_FAIL_IF(!animator, *this, "TOOLKIT", "AnimatorSetter needs an Animator on its object");
  switch (parameterType) {
    case ParameterType::Float:
      animator->SetFloat(parameterName, floatValue);
      break;
    case ParameterType::Int:
      animator->SetInteger(parameterName, intValue);
      break;
    case ParameterType::Boolean:
      animator->SetBool(parameterName, booleanValue);
      break;
    // A trigger carries no value: only its name matters.
    case ParameterType::Trigger:
      animator->SetTrigger(parameterName);
      break;
  }
}

}  // namespace game
