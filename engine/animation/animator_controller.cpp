/*
 * Maps a controller's parts to named data fields and, on reading, turns the names that link them
 * into list indices. Every link is resolved in the controller's own Reflect, after all three lists
 * are in, because a transition or state may name an entry from another list. The indices are
 * positions in `parameters` and `states`, so reordering or removing entries later leaves them
 * stale until the next read.
 */
#include "engine/animation/animator_controller.h"

#include "engine/data/reflector.h"

namespace engine {

void AnimatorParameter::Reflect(Reflector& r) {
  r.Field("name", name);
  r.Field("type", type);
  r.Field("defaultValue", defaultValue);
}

void AnimatorCondition::Reflect(Reflector& r) {
  r.Field("parameter", parameter);
  r.Field("mode", mode);
  r.Field("threshold", threshold);
}

void AnimatorState::Reflect(Reflector& r) {
  r.Field("name", name);
  r.Field("clip", clip);
  r.Field("speed", speed);
  r.Field("speedParameter", speedParameter);
}

void AnimatorTransition::Reflect(Reflector& r) {
  r.Field("from", from);
  r.Field("to", to);
  r.Field("duration", duration);
  r.Field("exitTime", exitTime);
  r.Field("conditions", conditions);
}

// A linear search, so with duplicate names the first entry wins.
int AnimatorController::ParameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::StateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

void AnimatorController::Reflect(Reflector& r) {
  r.Field("parameters", parameters);
  r.Field("states", states);
  r.Field("transitions", transitions);
  r.Field("defaultState", defaultState);
  if (r.mode() != Reflector::Mode::Read) return;
  if (states.empty()) r.Error("states: a controller needs at least one state");
  _defaultStateIndex = defaultState.empty() ? 0 : StateIndex(defaultState);
  // Falls back to the first state after reporting, so the stored index is never negative.
  if (_defaultStateIndex < 0) {
    r.Error("defaultState: no state is named \"" + defaultState + "\"");
    _defaultStateIndex = 0;
  }
  for (AnimatorState& state : states) {
    if (state.speedParameter.empty()) continue;
    state.speedParameterIndex = ParameterIndex(state.speedParameter);
    // The negative test has to come first: it keeps an unresolved -1 from indexing `parameters`.
    if (state.speedParameterIndex < 0 ||
        parameters[state.speedParameterIndex].type != AnimatorParameterType::Float)
      r.Error("states: \"" + state.name + "\": speedParameter \"" + state.speedParameter +
              "\" is no Float parameter");
  }
  for (AnimatorTransition& t : transitions) {
    const std::string label = "transitions: \"" + t.from + "\" -> \"" + t.to + "\": ";
    t.fromIndex = t.from == AnimatorTransition::kAnyState ? -1 : StateIndex(t.from);
    t.toIndex = StateIndex(t.to);
    // An index of -1 stands both for "Any" and for an unknown state, so the name itself decides
    // whether this is an error.
    if (t.from != AnimatorTransition::kAnyState && t.fromIndex < 0)
      r.Error(label + "no state is named \"" + t.from + "\"");
    if (t.toIndex < 0) r.Error(label + "no state is named \"" + t.to + "\"");
    for (AnimatorCondition& c : t.conditions) {
      c.parameterIndex = ParameterIndex(c.parameter);
      if (c.parameterIndex < 0) r.Error(label + "no parameter is named \"" + c.parameter + "\"");
    }
  }
}

}  // namespace engine
