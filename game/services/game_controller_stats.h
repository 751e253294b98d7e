#pragma once
// GameControllerStats: the session's lines on the statistics overlay, on the
// session controller's object:
//   GameStatus: True        whether a level is being played
//   PP enabled: False       whether the main camera's post-processing is on
// The race draws no post-processing, so without a `postProcessVolume` the
// second line reads False.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/game_controller.h"
#include "game/services/i_stats.h"

namespace game {

class GameControllerStats final : public engine::Component, public IStats {
 public:
  // --- Settings (content fields)
  engine::Ref<engine::Component> postProcessVolume;  // the main camera's post-processing, if any

  // --- Stats
  std::string GetStats() override;

  // --- Lifecycle
  void Awake() override;  // finds the GameController on its own object
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<GameController> _gameController;
};

}  // namespace game
