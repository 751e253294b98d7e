#pragma once
// Component: the base of everything attached to a GameObject.
//
// Lifecycle, in the order the World calls it (every override is optional):
//   Awake        once, when the component exists and its object is active in the
//                hierarchy (for a batch, every Awake of the batch runs first)
//   OnEnable     each time it becomes enabled and active
//   Start        once, before its first FixedUpdate or Update
//   FixedUpdate  every physics step (game time; none at time scale 0)
//   Update       every frame
//   LateUpdate   every frame, after all Updates, routines and tweens
//   OnDisable    each time it stops being enabled and active
//   OnDestroy    once, when it is freed at the end of the frame (if Awake ran)
// Frame callbacks run only while the component is enabled and its object is
// active in the hierarchy. While the world is paused (Time::paused) Update,
// LateUpdate and routines reach only components that answer RunsWhilePaused
// (the pause and settings screens); the rest hold exactly where they were. Trigger and collision callbacks
// come from physics after each step. OnGUI draws into the debug overlay (immediate-mode calls), once per
// drawn frame after the canvas; a live component that overrides it brings the overlay up even without
// --debug. Overrides must be public.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class Reflector;
class Collider;
struct Collision;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const { return _gameObject->transform(); }
  const std::string& name() const { return _gameObject->name(); }
  std::string_view TypeName() const;  // the registered content name, or the C++ name

  // --- Enabled flag
  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return _enabled && _gameObject->activeInHierarchy() && !IsDestroying(); }

  // --- Lookups on the same object
  template <class T>
  T* GetComponent() const {
    return _gameObject->GetComponent<T>();
  }
  bool CompareTag(std::string_view tag) const { return _gameObject->CompareTag(tag); }

  // --- Routines (owned by this component; see routine.h)
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // --- Subscriptions that end with this component
  template <class... A, class F>
  ListenerId Listen(Event<A...>& event, F&& fn) {
    return event.AddOwned(&world(), id(), std::function<void(A...)>(std::forward<F>(fn)));
  }

  // --- Diagnostics: a line of the world's log that names this component's object ("<path>: <message>")
  void LogError(std::string_view tag, std::string_view message) const;
  void LogWarning(std::string_view tag, std::string_view message) const;

  // --- Content: fields and scene-callable methods (see engine/data/reflector.h)
  virtual void Reflect(Reflector&) {}

  // --- Lifecycle
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnGUI() {}
  virtual bool RunsWhilePaused() const { return false; }

  // --- Physics callbacks (both objects of a contact get them, once per step)
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

 protected:
  Component() = default;

 private:
  friend class World;
  friend class GameObject;
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
  bool _started = false;
  bool _removed = false;  // Destroy was requested for this component alone
  // Where the World lists it, so freeing it searches no list: its place in the creation order, and the
  // frame callbacks (World::Callback bits) whose lists hold it.
  std::size_t _creationIndex = 0;
  std::uint8_t _callbackLists = 0;
};

}  // namespace engine

// The guard of a component's callback: when `cond` holds, logs `message` as an
// error naming the object of `component` and returns (the value after the
// message, if one is given):
//   ENGINE_FAIL_IF(!image, *this, "UI", "a SpeedZone needs an Image on its object");
//   ENGINE_FAIL_IF(!made, *this, "STORE", "the cell template has no cell", nullptr);
#define ENGINE_FAIL_IF(cond, component, tag, message, ...) \
  do {                                                     \
    if (cond) {                                            \
      (component).LogError((tag), (message));              \
      return __VA_ARGS__;                                  \
    }                                                      \
  } while (false)
