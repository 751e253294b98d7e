/*
 * Builds two lines of status text on request, from a GameController looked up once in Awake and an
 * optional post-processing component set through a content field.
 */
#include "game/services/game_controller_stats.h"

#include "engine/core/game_object.h"
#include "engine/data/reflector.h"

namespace game {
namespace {

const char* Written(bool value) {
  return value ? "True" : "False";
}

}  // namespace

void GameControllerStats::Reflect(engine::Reflector& r) {
  r.Field("postProcessVolume", postProcessVolume);
}

void GameControllerStats::Awake() {
  _gameController = gameObject().GetComponent<GameController>();
}

std::string GameControllerStats::GetStats() {
  // Each reference is tested before use, so an unset one prints False.
  const bool started = _gameController && _gameController->IsGameStarted();
  const bool postProcessing = postProcessVolume && postProcessVolume->enabled();
  return std::string("GameStatus: ") + Written(started) + "\n" + "PP enabled: " + Written(postProcessing) +
         "\n";
}

}  // namespace game
