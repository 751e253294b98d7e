#pragma once
// RankController: the scene's list of ranks, indexed by name and by guid.
// Element 0 is the car's rank: the upgrade registry deposits into it and the
// vehicle reads its level as durability.
#include <map>
#include <string>
#include <vector>

#include "game/core/singleton.h"
#include "game/progression/rank.h"

namespace game {

class RankController final : public Singleton<RankController> {
 public:
  // --- Configuration
  std::vector<Rank> ranks;  // order matters: element 0 is the car's rank

  // --- Look-ups, filled when the component is created
  std::map<std::string, Rank*> rankDictionary;      // by name
  std::map<std::string, Rank*> rankGUIDDictionary;  // by guid

  Rank* CarRank() { return ranks.empty() ? nullptr : &ranks.front(); }

  void Reflect(engine::Reflector& r) override;
  void Awake() override;  // registers, binds every rank to the world and fills the look-ups
};

}  // namespace game
