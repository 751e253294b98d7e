#pragma once
// ArcadeLevel: the arcade scene is its own one level. On its first frame it
// announces the level as loaded (GameController's OnNewLevelLoaded), which
// starts the game when the controller auto-starts and clears the money stack.
#include "engine/core/component.h"

namespace game {

class ArcadeLevel final : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
