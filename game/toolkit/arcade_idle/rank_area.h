#pragma once
// RankArea: a deposit area that pays into a rank of the scene's
// RankController (named by `areaRank`): the received amount is the rank's
// stored deposit, reaching the next price raises the rank a level. It shows
// the next level in `levelField` and the deposit over the next price in
// `moneyField`; at the rank's last level it shows "Max", hides the money
// label and takes nothing more.
#include <string>
#include <vector>

#include "game/progression/rank.h"
#include "game/toolkit/arcade_idle/money_deposit_area.h"

namespace game {

class RankArea final : public MoneyDepositArea {
 public:
  // --- Content
  std::string areaRank;                    // the name of a rank of RankController
  engine::Ref<TextController> levelField;  // the rank's next level, or "Max"

  // --- Received money: the rank's deposit
  void SetCurrentMoney(int money) override;
  int GetCurrentMoney() const override;
  Rank* rank() const;  // looked up by name on each use: the ranks list may be re-read
  static std::vector<std::string> RankNames(engine::World& world);  // every rank a scene can choose

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;

 protected:
  void UpdateMoneyLabel() override;

 private:
  void OnLevelChanged();
};

}  // namespace game
