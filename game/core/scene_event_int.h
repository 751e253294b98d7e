#pragma once
// SceneEventInt: a scene-configured event whose calls take one int, the value
// of the int global action it is bound to (the new money, the new level...).
// In content it is written exactly like an engine::SceneEvent; a call that
// stores an argument of its own keeps it, every other call gets the value.
// It is a type of its own so that binding picks the int action overloads.
#include "engine/data/reflector.h"
#include "engine/data/scene_event.h"

namespace game {

class SceneEventInt : public engine::SceneEvent {
 public:
  void Invoke(int value) const { InvokeWithValue(value); }
};

}  // namespace game

template <>
struct engine::FieldTypeFor<game::SceneEventInt> : DerivedFieldType<game::SceneEventInt, SceneEvent> {};
