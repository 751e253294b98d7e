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

  // --- Look-ups: positions in `ranks`, filled when the component is created
  std::map<std::string, std::size_t> rankDictionary;      // by name
  std::map<std::string, std::size_t> rankGUIDDictionary;  // by guid

  // The rank of that name or guid, or nullptr. Callers keep the name or guid and
  // ask again on each use: a Rank* kept across frames would dangle once `ranks`
  // is re-read. A look-up that finds the list changed indexes it again.
  Rank* FindByName(const std::string& name);
  Rank* FindByGuid(const std::string& guid);
  Rank* CarRank() { return ranks.empty() ? nullptr : &ranks.front(); }

  void Reflect(engine::Reflector& r) override;
  void Awake() override;  // registers, binds every rank to the world and fills the look-ups

 private:
  // Fills the look-ups; returns what is wrong with the list ("" when nothing is).
  // A repeated name or guid stops the indexing at that rank.
  std::string Index();
  Rank* Find(std::map<std::string, std::size_t>& index, std::string Rank::*key, const std::string& value);
};

}  // namespace game
