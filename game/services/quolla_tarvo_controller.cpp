/*
 * Turns game events into publisher SDK calls through listeners that Start sets up once. The game
 * controller found there is kept in _game, since level and upgrade reports read the level from it
 * at the moment of the event.
 */
#include "game/services/quolla_tarvo_controller.h"

#include <string>

#include "engine/core/world.h"
#include "engine/sdk/publisher_sdk.h"
#include "game/core/global_action_controller.h"
#include "game/progression/incremental_parameter_controller.h"

namespace game {

void QuollaTarvoController::Start() {
  engine::PublisherSdk& sdk = engine::PublisherSdkOf(world());
  _game = GameController::Request(world());
  if (_game) {
    Listen(_game->OnGameStarted, [&sdk] { sdk.GameplayStarted(); });
    Listen(_game->OnGameStarted, [this] { ReportLevelStarted(); });
    Listen(_game->OnGameLost, [&sdk] { sdk.LevelFailed(); });
  }
  if (GlobalActionController* actions = GlobalActionController::Request(world()))
    Listen(actions->PassedCheckpoint, [this, &sdk] {
      sdk.LevelCompleted();
      ReportLevelStarted();
    });
  // Read once: an SDK that becomes ready after this point does not turn upgrade reports on.
  _reportsUpgrades = sdk.IsInitialized();
  if (!_reportsUpgrades) return;
  if (IncrementalParameterController* upgrades = IncrementalParameterController::Request(world()))
    Listen(upgrades->OnParamterUpgrade, [this, &sdk](const std::string& parameter) {
      // Level 0 is sent as 1 and level 4 as 5; without a game controller the value is 1.
      sdk.DesignEvent(parameter + "_upgrade", static_cast<float>(_game ? _game->Level() + 1 : 1));
    });
}

void QuollaTarvoController::ReportLevelStarted() {
  if (_game) engine::PublisherSdkOf(world()).LevelStarted(_game->Level() + 1);
}

}  // namespace game
