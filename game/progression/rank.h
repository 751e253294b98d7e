#pragma once
// Rank: a persistent, levelled progress track fed with deposits. Deposits
// add up towards the price of the next level; when one reaches it the rank
// rises one level and the deposit starts again from zero. The car's rank
// (the first of RankController's list) counts upgrades bought; its level is
// the car's durability against walls.
//
// A rank holds no copy of its state: level and deposit live in the save under
// `guid` + "_level" and `guid` + "_deposit_money", read and written on every
// access. Its two events are shared by every rank of the scene: they are the
// global actions CarUpgradeLevelChanged and CarUpgradeScoreChanged, so a
// listener hears the changes of all ranks (the argument is the new value).
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/core/tarvo_callback.h"
#include "game/progression/save_key.h"

namespace engine {
class Reflector;
}

namespace game {

std::string NewGuid(engine::Random& random);  // 36 characters, lowercase hex in 8-4-4-4-12 groups

struct Rank {
  // --- Configuration
  std::string guid;              // identity; keys the stored values (never change it once shipped)
  std::string name;              // identity for look-up by name
  std::vector<int> levelPrices;  // entry i: the deposit that takes the rank from level i to i + 1
  void Reflect(engine::Reflector& r);

  // --- The world whose save and events this rank uses (RankController binds its ranks)
  void Bind(engine::World& world) { _world = &world; }

  // --- Stored state
  static constexpr int kMaxDepositMoney = 1'000'000'000;  // a stored deposit beyond reads as this

  int level() const;         // 0 … levelPrices.size()
  void SetLevel(int level);  // stores only; raises nothing
  int currentDepositMoney() const;
  void SetCurrentDepositMoney(int value);  // the deposit rule: may level up once, then stores and raises
  int GetLevel() const { return level(); }

  // --- Derived
  int NumberOfLevels() const { return static_cast<int>(levelPrices.size()) + 1; }
  bool IsMaxLevel() const { return level() == static_cast<int>(levelPrices.size()); }
  float GetNextLevelPrice() const;  // -1 at the maximum level

  // --- Shared events (nullptr without a GlobalActionController in the scene)
  TarvoCallbackInt* onLevelChanged() const;
  TarvoCallbackInt* onDepositMoneyChanged() const;

 private:
  void BuyNextLevel();
  const std::string& LevelKey() const { return _levelKey.For(guid); }
  const std::string& DepositKey() const { return _depositKey.For(guid); }
  engine::World* _world = nullptr;
  SaveKey _levelKey{"_level"};
  SaveKey _depositKey{"_deposit_money"};
};

}  // namespace game
