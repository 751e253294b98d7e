/*
 * Each update counts the keys that are down or just went up, and fires when all are counted with a
 * release among them.
 */
#include "game/toolkit/key_event.h"

#include "engine/core/world.h"
#include "engine/data/reflector.h"

namespace game {

void KeyEvent::Reflect(engine::Reflector& r) {
  r.Field("keyPress", keyPress);
  r.Field("keys", keys);
}

void KeyEvent::Update() {
  if (keys.empty()) return;
  const engine::Keyboard& keyboard = engine::KeyboardOf(world());
  std::size_t counted = 0;
  bool released = false;
  for (engine::Key key : keys) {
    const bool up = keyboard.GetKeyUp(key);
    // A key let go this frame still counts, so releasing several together fires once.
    if (keyboard.GetKey(key) || up) ++counted;
    released = released || up;
  }
  if (counted == keys.size() && released) keyPress.Invoke();
}

}  // namespace game
