#pragma once
// Animator: plays an AnimatorController on its object's hierarchy.
//
// Each frame, after every Update and routine and before LateUpdate, the
// world's AnimationSystem steps every enabled Animator by the frame's game
// time (nothing moves at time scale 0):
//   1. transitions  unless a cross-fade is running, the first transition of
//                   the current state (or of "Any") whose conditions hold
//                   fires; triggers it tested are used up
//   2. advance      the state's time by dt x `speed` x the state's speed
//                   (and its speed parameter); the fading-out state's too
//   3. pose         every track of the current clip writes its object's local
//                   position, rotation or scale. During a cross-fade each of
//                   them blends from the old state (its clip's value, or the
//                   value the property had when the fade began) to the new
//                   one. A property the current clip does not animate is left
//                   as it stands, so physics or code may own it meanwhile.
//   4. root motion  optional (below)
// Game code sets parameters from its own Update; the pose follows in the same
// frame. The cost is one sample per track of the playing clip (two during a
// fade) and no allocation: dozens of characters cost microseconds.
//
// Root motion: with `rootMotion` Apply the position and rotation tracks of the
// `rootBone` ("" : the animated object itself) are not written; their change
// since the last frame moves and turns the animated object instead, taken in
// its own axes, so a looping walk carries the character forward wherever it
// faces. With Report the change is only measured: a controller reads
// deltaPosition / deltaRotation / velocity after the animation phase (in its
// LateUpdate, or in its next Update) and moves the object its own way, e.g.
// feeding a speed and a steering value back as parameters:
//
//   void Runner::Update() {
//     animator->SetFloat("_speed", targetSpeed);       // the clip's pace follows
//     animator->SetFloat("_horizontal", steering);     // 0..1, 0.5 straight
//   }
//   void Runner::LateUpdate() {                        // with rootMotion = Report
//     body->MovePosition(body->position() + animator->deltaPosition());
//   }
//
// Content: {"type": "Animator", "controller": "animation/x.controller.asset.json",
//           "rootMotion": "Apply", "rootBone": "Hips", "speed": 1}
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/asset.h"
#include "engine/data/enum_names.h"

namespace engine {

enum class RootMotion { Off = 0, Apply = 1, Report = 2 };
template <>
struct EnumNames<RootMotion> {
  static constexpr std::array names{std::pair{RootMotion::Off, "Off"}, std::pair{RootMotion::Apply, "Apply"},
                                    std::pair{RootMotion::Report, "Report"}};
};

class Animator final : public Component {
 public:
  // --- Content
  AssetRef<AnimatorController> controller;
  float speed = 1.0f;  // playback rate of every state
  RootMotion rootMotion = RootMotion::Off;
  std::string rootBone;  // path of the bone whose motion is root motion; "" : this object

  // --- Parameters (an unknown name logs one ANIMATION warning and reads as 0 / false)
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);  // stays set until a transition uses it up
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;        // also a trigger's state
  int ParameterIndex(std::string_view name) const;  // for per-frame setters: -1 when unknown
  void SetFloat(int index, float value);            // index from ParameterIndex; -1 is ignored

  // --- Playback
  std::string_view currentState() const;             // "" without a controller
  float stateTime() const { return _current.time; }  // seconds in the current state
  float normalizedTime() const;  // clip lengths played in the current state (grows past 1 when looping)
  bool isInTransition() const { return _fadeDuration > 0.0f; }
  void Play(std::string_view state);                       // jumps there at once; an unknown name is logged
  void CrossFade(std::string_view state, float duration);  // fades there over `duration` seconds
  void SetController(
      std::shared_ptr<AnimatorController> c);  // code-built controllers; restarts in the default state

  // --- Root motion of the last step (zero with rootMotion Off)
  glm::vec3 deltaPosition() const { return _deltaPosition; }  // world space, metres
  glm::quat deltaRotation() const { return _deltaRotation; }
  glm::vec3 velocity() const {
    return _lastDeltaTime > 0.0f ? _deltaPosition / _lastDeltaTime : glm::vec3(0.0f);
  }

  // --- Stepping (the AnimationSystem calls it; tests may too)
  void Step(float dt);

  // --- Lifecycle
  void Reflect(Reflector& r) override;
  void OnEnable() override;   // joins the world's AnimationSystem
  void OnDisable() override;  // leaves it; the pose stays as it is

 private:
  struct Binding {
    Ref<GameObject> target;
    AnimatedProperty property = AnimatedProperty::Position;
    bool root = false;                               // a root-motion track: measured, not written
    glm::vec3 held{0.0f};                            // position or scale when the running fade began
    glm::quat heldRotation{1.0f, 0.0f, 0.0f, 0.0f};  // rotation when the running fade began
  };
  struct Playing {
    int state = -1;
    float time = 0.0f;
    float lastTime = 0.0f;
  };

  void Bind();
  void Enter(int state, float fadeDuration);
  void CheckTransitions();
  bool ConditionsHold(const AnimatorTransition& t) const;
  float Rate(int state) const;
  const AnimationClip* ClipOf(int state) const;
  void WritePose();
  void MoveRoot(float dt);
  std::pair<glm::vec3, glm::quat> RootDelta(const Playing& p) const;
  float* Value(std::string_view name, bool warn) const;

  std::shared_ptr<AnimatorController> _controller;  // bound (from `controller` or SetController)
  std::vector<Binding> _bindings;
  std::vector<std::vector<int>> _trackBindings;  // per state, per track of its clip: binding index or -1
  std::vector<int> _rootPosition,
      _rootRotation;                         // per state: the track index of the root's motion, -1 when none
  mutable std::vector<float> _values;        // parameters, in the controller's order
  mutable std::vector<std::string> _warned;  // unknown names already logged
  Playing _current, _previous;
  float _fadeTime = 0.0f, _fadeDuration = 0.0f;
  glm::vec3 _deltaPosition{0.0f};
  glm::quat _deltaRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float _lastDeltaTime = 0.0f;
  bool _bound = false;
};

}  // namespace engine
