/*
 * Turns a controller's states and parameters into a pose. Bind resolves track paths to objects
 * once and fills index tables; Step then picks a transition, advances the playing times, writes
 * the pose and measures root motion, in that order. Binding is put off until the first Step, named
 * setter or CrossFade, while SetController binds at once. The tables are indexed by state number
 * and track position, so the controller's states and its clips' tracks must keep their order and
 * count while bound.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/core/world.h"
#include "engine/data/reflector.h"

namespace engine {
namespace {

constexpr const char* kTag = "ANIMATION";

}  // namespace

void Animator::Reflect(Reflector& r) {
  r.Field("controller", controller);
  r.Field("speed", speed);
  r.Field("rootMotion", rootMotion);
  r.Field("rootBone", rootBone);
}

void Animator::OnEnable() {
  AnimationOf(world()).Add(*this);
}
void Animator::OnDisable() {
  // Looks the system up without AnimationOf, so that leaving never creates one.
  if (AnimationSystem* system = world().FindService<AnimationSystem>()) system->Remove(*this);
}

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
  // Cleared so that Bind cannot fall back to the content's controller when `c` is null.
  controller = {};
  _controller = std::move(c);
  _bound = false;
  // Binding again also puts every parameter of the new controller at its default, so values set
  // earlier have to be set again.
  Bind();
}

// --- Binding -------------------------------------------------------------------

// Every track of every state's clip finds its object once; tracks of one object and property share a binding.
void Animator::Bind() {
  // Set even when there turns out to be no controller, so that Step does not try to bind again
  // every frame.
  _bound = true;
  if (!_controller) _controller = controller.asset;
  _bindings.clear();
  _trackBindings.clear();
  _rootPosition.clear();
  _rootRotation.clear();
  _current = _previous = {};
  _fadeDuration = _fadeTime = 0.0f;
  if (!_controller || _controller->states.empty()) return;
  _values.clear();
  // Every parameter type is stored as a float: an Int default of 2.6 becomes 3, and a Bool or
  // Trigger default of 0.5 becomes 1.
  for (const AnimatorParameter& p : _controller->parameters)
    _values.push_back(p.type == AnimatorParameterType::Int     ? std::round(p.defaultValue)
                      : p.type == AnimatorParameterType::Float ? p.defaultValue
                                                               : (p.defaultValue != 0.0f ? 1.0f : 0.0f));
  for (const AnimatorState& state : _controller->states) {
    // Each state gets an entry in all three tables, even one without a clip, so that a state
    // number indexes them directly.
    std::vector<int>& map = _trackBindings.emplace_back();
    int& rootPosition = _rootPosition.emplace_back(-1);
    int& rootRotation = _rootRotation.emplace_back(-1);
    if (!state.clip) continue;
    for (const AnimationTrack& track : state.clip->tracks) {
      Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
      if (!target) {
        LogWarning(kTag, "clip " + state.clip->file() + ": no object \"" + track.path + "\"");
        // The placeholder keeps map[i] in step with tracks[i]; WritePose skips negative entries.
        map.push_back(-1);
        continue;
      }
      // Scale is never root motion, so a scale track on the root bone is still written to its
      // object.
      const bool root = track.path == rootBone && track.property != AnimatedProperty::Scale;
      // The track's entry is pushed further down, so the map's size is still this track's own
      // index.
      if (root && track.property == AnimatedProperty::Position) rootPosition = static_cast<int>(map.size());
      if (root && track.property == AnimatedProperty::Rotation) rootRotation = static_cast<int>(map.size());
      // The search covers the bindings of all states, so two clips that move the same object share
      // one binding index. WritePose relies on that to find the old clip's matching track during a
      // fade.
      auto same = std::find_if(_bindings.begin(), _bindings.end(), [&](const Binding& b) {
        return b.target.get() == &target->gameObject() && b.property == track.property;
      });
      if (same == _bindings.end()) {
        _bindings.push_back({Ref<GameObject>(&target->gameObject()), track.property, root});
        same = _bindings.end() - 1;
      }
      map.push_back(static_cast<int>(same - _bindings.begin()));
    }
  }
  Enter(_controller->defaultStateIndex(), 0.0f);
}

// --- Parameters -----------------------------------------------------------------

// Before the first step the content's controller answers: the order of its parameters is the binding's.
int Animator::ParameterIndex(std::string_view name) const {
  const AnimatorController* c = _controller ? _controller.get() : controller.get();
  return c ? c->ParameterIndex(name) : -1;
}

float* Animator::Value(std::string_view name, bool warn) const {
  const int index = ParameterIndex(name);
  // _values stays empty until Bind has run, so a known index may still be out of range.
  if (index >= 0 && static_cast<std::size_t>(index) < _values.size())
    return &_values[static_cast<std::size_t>(index)];
  if (warn && std::find(_warned.begin(), _warned.end(), name) == _warned.end()) {
    _warned.emplace_back(name);
    LogWarning(kTag, "no animator parameter \"" + std::string(name) + "\"");
  }
  return nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
  // Binds before writing; otherwise the first Step would bind later and overwrite the value with
  // the parameter's default.
  if (!_bound) Bind();
  if (float* v = Value(name, true)) *v = value;
}
// Does not bind: before the first Step or named setter there are no values yet, and the call has
// no effect.
void Animator::SetFloat(int index, float value) {
  if (index >= 0 && static_cast<std::size_t>(index) < _values.size())
    _values[static_cast<std::size_t>(index)] = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  SetFloat(name, static_cast<float>(value));
}
void Animator::SetBool(std::string_view name, bool value) {
  SetFloat(name, value ? 1.0f : 0.0f);
}
// A trigger is stored like a bool; what sets it apart is that CheckTransitions zeroes it when a
// transition that tests it fires.
void Animator::SetTrigger(std::string_view name) {
  SetBool(name, true);
}
void Animator::ResetTrigger(std::string_view name) {
  SetBool(name, false);
}

float Animator::GetFloat(std::string_view name) const {
  const float* v = Value(name, true);
  return v ? *v : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  return static_cast<int>(std::lround(GetFloat(name)));
}
bool Animator::GetBool(std::string_view name) const {
  return GetFloat(name) != 0.0f;
}

// --- States ---------------------------------------------------------------------

std::string_view Animator::currentState() const {
  if (!_controller || _current.state < 0) return {};
  return _controller->states[static_cast<std::size_t>(_current.state)].name;
}

const AnimationClip* Animator::ClipOf(int state) const {
  if (!_controller || state < 0) return nullptr;
  return _controller->states[static_cast<std::size_t>(state)].clip.get();
}

float Animator::normalizedTime() const {
  const AnimationClip* clip = ClipOf(_current.state);
  // The time is not wrapped: 3 s into a looping 2 s clip gives 1.5. A state with no clip, or one
  // of zero length, counts as finished at 1, so a transition waiting for the end can leave it at
  // once.
  return clip && clip->length() > 0.0f ? _current.time / clip->length() : 1.0f;
}

float Animator::Rate(int state) const {
  const AnimatorState& s = _controller->states[static_cast<std::size_t>(state)];
  // The parameter is read anew at each step and multiplies the state's speed: 1.5 with a parameter
  // of 2 plays at 3. The state must be a valid index, which Step makes sure of for the current
  // state and Enter for the fading one.
  return s.speedParameterIndex >= 0 ? s.speed * _values[static_cast<std::size_t>(s.speedParameterIndex)]
                                    : s.speed;
}

void Animator::Play(std::string_view state) {
  CrossFade(state, 0.0f);
}

void Animator::CrossFade(std::string_view state, float duration) {
  if (!_bound) Bind();
  const int index = _controller ? _controller->StateIndex(state) : -1;
  if (index < 0) {
    LogWarning(kTag, "no animator state \"" + std::string(state) + "\"");
    return;
  }
  // Naming the state that is already playing restarts it from time 0.
  Enter(index, duration);
}

// A fade starts from the pose as it stands: every bound property is held, so a property the old clip
// does not animate blends from where it was.
void Animator::Enter(int state, float fadeDuration) {
  _previous = fadeDuration > 0.0f ? _current : Playing{};
  _current = {state, 0.0f, 0.0f};
  _fadeTime = 0.0f;
  // With no state playing yet, as when Bind enters the default state, there is nothing to fade
  // from, so the new state takes over at once.
  _fadeDuration = _previous.state >= 0 ? fadeDuration : 0.0f;
  if (_fadeDuration <= 0.0f) return;
  for (Binding& b : _bindings) {
    // The object may have been destroyed since binding, in which case the reference yields null.
    const GameObject* go = b.target.get();
    if (!go) continue;
    const Transform& t = go->transform();
    if (b.property == AnimatedProperty::Rotation)
      b.heldRotation = t.localRotation();
    else
      b.held = b.property == AnimatedProperty::Position ? t.localPosition() : t.localScale();
  }
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    // An unresolved parameter blocks the transition; CheckTransitions can therefore index the
    // parameters of a fired transition without checking them again.
    if (c.parameterIndex < 0) return false;
    const float v = _values[static_cast<std::size_t>(c.parameterIndex)];
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::If:
        holds = v != 0.0f;
        break;
      case ConditionMode::IfNot:
        holds = v == 0.0f;
        break;
      case ConditionMode::Greater:
        holds = v > c.threshold;
        break;
      case ConditionMode::Less:
        holds = v < c.threshold;
        break;
      case ConditionMode::Equals:
        // The comparison is exact, which suits values set through SetInteger and SetBool because
        // they are stored as whole floats.
        holds = v == c.threshold;
        break;
      case ConditionMode::NotEqual:
        holds = v != c.threshold;
        break;
    }
    if (!holds) return false;
  }
  // Without conditions a transition waits for its exit time, by default the end of the clip.
  const float exitTime = t.exitTime >= 0.0f ? t.exitTime : (t.conditions.empty() ? 1.0f : -1.0f);
  // An exit time of 0.75 on a 2 s clip is met from 1.5 s on and stays met in later laps. A
  // transition with conditions and no exit time fires as soon as they hold.
  return exitTime < 0.0f || normalizedTime() >= exitTime;
}

void Animator::CheckTransitions() {
  for (int pass = 0; pass < 2; ++pass) {  // "Any" first, then the current state's own
    // List order is priority: the first match fires and ends the search, so at most one transition
    // happens per step.
    for (const AnimatorTransition& t : _controller->transitions) {
      const bool any = t.fromIndex < 0;
      if ((pass == 0) != any || t.toIndex < 0) continue;
      // "Any" does not re-enter the current state, or a bool that stays true would restart it at
      // every step. A state's own transition may lead back to itself.
      if (any ? t.toIndex == _current.state : t.fromIndex != _current.state) continue;
      if (!ConditionsHold(t)) continue;
      // Triggers are used up only here, once the whole transition has passed; one whose other
      // conditions failed keeps its trigger set for a later step.
      for (const AnimatorCondition& c : t.conditions)
        if (_controller->parameters[static_cast<std::size_t>(c.parameterIndex)].type ==
            AnimatorParameterType::Trigger)
          _values[static_cast<std::size_t>(c.parameterIndex)] = 0.0f;
      Enter(t.toIndex, t.duration);
      return;
    }
  }
}

// --- The step -----------------------------------------------------------------------

void Animator::Step(float dt) {
  if (!_bound) Bind();
  if (!_controller || _current.state < 0) return;
  // The scaled time also drives the fade, so at speed 2 a 0.4 s fade takes 0.2 s of game time.
  dt *= speed;
  // Tested before the advance, so exit times are compared with the time the last step reached. A
  // trigger set during a fade waits until the fade is over.
  if (_fadeDuration <= 0.0f) CheckTransitions();
  _current.lastTime = _current.time;
  _current.time += dt * Rate(_current.state);
  if (_fadeDuration > 0.0f) {
    _previous.lastTime = _previous.time;
    _previous.time += dt * Rate(_previous.state);
    _fadeTime += dt;
  }
  WritePose();
  if (rootMotion != RootMotion::Off) MoveRoot(dt);
  // The fade is closed only after WritePose and MoveRoot, which both read it. A 0.2 s fade in
  // steps of 0.1 s gives weights of 0.5 and then 1.
  if (_fadeDuration > 0.0f && _fadeTime >= _fadeDuration) {
    _fadeDuration = 0.0f;
    _previous = {};
  }
}

void Animator::WritePose() {
  const AnimationClip* clip = ClipOf(_current.state);
  if (!clip) return;
  const float weight = _fadeDuration > 0.0f ? std::min(_fadeTime / _fadeDuration, 1.0f) : 1.0f;
  // Null when the old state has no clip; the blend then starts from the values held by Enter.
  const AnimationClip* from = weight < 1.0f ? ClipOf(_previous.state) : nullptr;
  const std::vector<int>& map = _trackBindings[static_cast<std::size_t>(_current.state)];
  const float t = clip->ClipTime(_current.time);
  for (std::size_t i = 0; i < clip->tracks.size(); ++i) {
    const int bi = map[i];
    if (bi < 0) continue;
    Binding& b = _bindings[static_cast<std::size_t>(bi)];
    GameObject* go = b.target.get();
    // Root tracks are skipped with Report as well as Apply, so the bone does not also show the
    // motion handed to the object.
    if (!go || (b.root && rootMotion != RootMotion::Off)) continue;
    const glm::vec3 value = clip->tracks[i].Sample(t);
    // The old state's value of the same property: its own clip's, or the value held at the fade's start.
    const AnimationTrack* old = nullptr;
    if (weight < 1.0f && from) {
      const std::vector<int>& fromMap = _trackBindings[static_cast<std::size_t>(_previous.state)];
      for (std::size_t j = 0; j < from->tracks.size() && !old; ++j)
        if (fromMap[j] == bi) old = &from->tracks[j];
    }
    const float oldTime = from ? from->ClipTime(_previous.time) : 0.0f;
    Transform& tr = go->transform();
    if (b.property == AnimatedProperty::Rotation) {
      const glm::quat q = RotationFromEuler(value);
      if (weight >= 1.0f) {
        tr.SetLocalRotation(q);
      } else {
        const glm::quat start = old ? RotationFromEuler(old->Sample(oldTime)) : b.heldRotation;
        // Rotations are blended as quaternions along the shorter arc, so a fade from 350 to 10
        // degrees about one axis turns through 20, not 340.
        tr.SetLocalRotation(glm::slerp(start, q, weight));
      }
      continue;
    }
    const glm::vec3 start = weight >= 1.0f ? value : old ? old->Sample(oldTime) : b.held;
    // From 2 to 6 at weight 0.25 this gives 3.
    const glm::vec3 v = start + (value - start) * weight;
    if (b.property == AnimatedProperty::Position)
      tr.SetLocalPosition(weight >= 1.0f ? value : v);
    else
      tr.SetLocalScale(weight >= 1.0f ? value : v);
  }
}

// --- Root motion -----------------------------------------------------------------------

// The root's motion over the last advance of one playing state, in the root's own axes at the start of
// it. A looping clip is walked lap by lap, so a step across the loop point carries on instead of jumping
// back.
std::pair<glm::vec3, glm::quat> Animator::RootDelta(const Playing& p) const {
  const AnimationClip* clip = ClipOf(p.state);
  const int pi = p.state >= 0 ? _rootPosition[static_cast<std::size_t>(p.state)] : -1;
  const int ri = p.state >= 0 ? _rootRotation[static_cast<std::size_t>(p.state)] : -1;
  glm::vec3 moved(0.0f);
  glm::quat turned(1.0f, 0.0f, 0.0f, 0.0f);
  if (!clip || clip->length() <= 0.0f || (pi < 0 && ri < 0)) return {moved, turned};
  auto segment = [&](float a, float b) {  // clip times, a <= b inside one lap
    const glm::quat ra = ri >= 0 ? RotationFromEuler(clip->tracks[static_cast<std::size_t>(ri)].Sample(a))
                                 : glm::quat(1, 0, 0, 0);
    const glm::quat rb = ri >= 0 ? RotationFromEuler(clip->tracks[static_cast<std::size_t>(ri)].Sample(b))
                                 : glm::quat(1, 0, 0, 0);
    if (pi >= 0) {
      const AnimationTrack& track = clip->tracks[static_cast<std::size_t>(pi)];
      // The inverse of `ra` brings the track's movement into the root's own axes at `a`, and
      // `turned` brings that into its axes at the start of the step. A root turned 90 degrees
      // about y whose track moves along +x has moved along its own +z.
      moved += turned * (glm::inverse(ra) * (track.Sample(b) - track.Sample(a)));
    }
    // Updated after `moved`, which needs the turn as it was before this segment.
    turned = turned * (glm::inverse(ra) * rb);
  };
  const float length = clip->length();
  if (!clip->loop) {
    // Both times are clamped, so a clip that has run past its end adds no more motion.
    segment(clip->ClipTime(p.lastTime), clip->ClipTime(p.time));
    return {moved, turned};
  }
  // With a 1 s clip, going from 0.9 to 2.2 walks 0.9 to 1, then 0 to 1, then 0 to 0.2.
  const float lapFrom = std::floor(p.lastTime / length), lapTo = std::floor(p.time / length);
  if (lapFrom == lapTo) {
    segment(p.lastTime - lapFrom * length, p.time - lapTo * length);
    return {moved, turned};
  }
  // Uses `length` itself, because ClipTime would wrap it to 0 and lose the motion up to the last
  // key.
  segment(p.lastTime - lapFrom * length, length);
  for (float lap = lapFrom + 1.0f; lap < lapTo; lap += 1.0f) segment(0.0f, length);
  segment(0.0f, p.time - lapTo * length);
  return {moved, turned};
}

void Animator::MoveRoot(float dt) {
  auto [moved, turned] = RootDelta(_current);
  if (_fadeDuration > 0.0f) {
    // The same weight as in WritePose, so the object's travel changes over in step with the pose.
    const float weight = std::min(_fadeTime / _fadeDuration, 1.0f);
    const auto [oldMoved, oldTurned] = RootDelta(_previous);
    moved = oldMoved + (moved - oldMoved) * weight;
    turned = glm::slerp(oldTurned, turned, weight);
  }
  Transform& t = transform();
  // Uses the rotation from before this step's turn, since `moved` is in the axes at its start.
  _deltaPosition = t.rotation() * moved;
  _deltaRotation = turned;
  _lastDeltaTime = dt;
  if (rootMotion != RootMotion::Apply) return;
  t.SetPosition(t.position() + _deltaPosition);
  // Multiplied on the right because the turn is in the object's own axes.
  t.SetRotation(t.rotation() * turned);
}

}  // namespace engine
