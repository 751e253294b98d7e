#pragma once
// KeyEvent: a keyboard combination as a scene event (an editor and debug
// aid). `keyPress` fires once when every key of `keys` has been held and one
// of them is let go, so holding the combination and releasing it fires once;
// pressing only some of the keys never does.
#include <vector>

#include "engine/data/scene_event.h"
#include "engine/input/key_names.h"

namespace game {

class KeyEvent final : public engine::Component {
 public:
  // --- Content
  engine::SceneEvent keyPress;
  std::vector<engine::Key> keys;

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Update() override;
};

}  // namespace game
