#pragma once
// ObjectEvent: a scene-configured event that hands on a scene object (the one
// that touched). In content it is a list of calls like any scene event; each
// call without an argument of its own receives the object's path. Code adds
// listeners to `listeners` and gets the object itself.
// CollisionEnterEvent and CollisionExitEvent are the same event under the
// names the collision components use.
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/data/reflector.h"
#include "engine/data/scene_event.h"

namespace game {

struct ObjectEvent : engine::SceneEvent {
  engine::Event<engine::GameObject&> listeners;  // code side, run before the scene calls

  void Invoke(engine::GameObject& other) {
    listeners.Invoke(other);
    InvokeWithValue(other.Path());
  }
};

using CollisionEnterEvent = ObjectEvent;
using CollisionExitEvent = ObjectEvent;

// A tag name in content: {"value": "Ball"}.
struct Tag {
  std::string value;
  void Reflect(engine::Reflector& r) { r.Field("value", value); }
};

}  // namespace game

// Read and written exactly as a scene event.
template <>
struct engine::FieldTypeFor<game::ObjectEvent> : DerivedFieldType<game::ObjectEvent, SceneEvent> {};
