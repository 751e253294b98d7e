/*
 * Owns the scene's ranks, ties them to the world at Awake and finds them by name or guid. Two maps
 * built by Index lead from a key to a position in `ranks`; Find checks what they say against the
 * list and rebuilds them when it no longer fits.
 */
#include "game/progression/rank_controller.h"

#include "engine/data/reflector.h"

namespace game {

void RankController::Reflect(engine::Reflector& r) {
  r.Field("ranks", ranks);
}

void RankController::Awake() {
  Singleton::Awake();
  for (Rank& rank : ranks) rank.Bind(world());
  for (const Rank& rank : ranks)
    if (rank.guid.empty())
      world().log.Error("RANKS", "rank \"" + rank.name + "\" has no guid; its progress is not kept");
  if (const std::string problem = Index(); !problem.empty()) world().log.Error("RANKS", problem);
}

// Positions are stored instead of pointers, so they outlive a reallocation of `ranks`. The first
// duplicate ends the indexing: the earlier rank keeps the key, and the ranks after the duplicate
// stay out of the maps.
std::string RankController::Index() {
  rankDictionary.clear();
  rankGUIDDictionary.clear();
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    const Rank& rank = ranks[i];
    if (!rankDictionary.emplace(rank.name, i).second) return "two ranks are named \"" + rank.name + "\"";
    if (!rankGUIDDictionary.emplace(rank.guid, i).second) return "two ranks share the guid " + rank.guid;
  }
  return "";
}

// `index` must be the map built from the member `key` names. An entry counts only if its position
// is in range and the rank there still has the value; otherwise one rebuild and a second try
// decide. A value no rank has therefore costs a rebuild per call. The pointer leads into `ranks`
// and is invalid once that vector reallocates.
Rank* RankController::Find(std::map<std::string, std::size_t>& index, std::string Rank::*key,
                           const std::string& value) {
  auto at = [&]() -> Rank* {
    auto it = index.find(value);
    if (it == index.end() || it->second >= ranks.size() || ranks[it->second].*key != value) return nullptr;
    return &ranks[it->second];
  };
  if (Rank* rank = at()) return rank;
  Index();
  return at();
}

Rank* RankController::FindByName(const std::string& name) {
  return Find(rankDictionary, &Rank::name, name);
}
Rank* RankController::FindByGuid(const std::string& guid) {
  return Find(rankGUIDDictionary, &Rank::guid, guid);
}

}  // namespace game
