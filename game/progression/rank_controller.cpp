#include "game/progression/rank_controller.h"

#include "engine/data/reflector.h"

namespace game {

void RankController::Reflect(engine::Reflector& r) { r.Field("ranks", ranks); }

void RankController::Awake() {
  Singleton::Awake();
  for (Rank& rank : ranks) rank.Bind(world());
  rankDictionary.clear();
  rankGUIDDictionary.clear();
  for (Rank& rank : ranks) {
    if (rank.guid.empty()) world().log.Error("RANKS", "rank \"" + rank.name + "\" has no guid; its progress is not kept");
    // A repeated identity is a configuration error: the look-ups stop at that rank.
    if (!rankDictionary.emplace(rank.name, &rank).second) {
      world().log.Error("RANKS", "two ranks are named \"" + rank.name + "\"");
      break;
    }
    if (!rankGUIDDictionary.emplace(rank.guid, &rank).second) {
      world().log.Error("RANKS", "two ranks share the guid " + rank.guid);
      break;
    }
  }
}

}  // namespace game
