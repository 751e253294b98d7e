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
  void Invoke(int value) const { SceneEvent::Invoke(engine::Json(value)); }
};

}  // namespace game

template <>
struct engine::Codec<game::SceneEventInt> {
  static void Read(const Json& j, game::SceneEventInt& v, ReadContext& ctx) {
    Codec<SceneEvent>::Read(j, v, ctx);
  }
  static Json Write(const game::SceneEventInt& v, WriteContext& ctx) {
    return Codec<SceneEvent>::Write(v, ctx);
  }
};
