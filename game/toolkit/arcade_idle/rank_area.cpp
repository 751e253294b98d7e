/*
 * Connects the timed payments of the base class to a Rank, which holds the amount, the price and
 * the level. A payment reaches the rank through SetCurrentMoney, and the rank's level and deposit
 * events lead back here to refresh the texts and the fill. The base's Start is run only when the
 * rank is found; otherwise the area is disabled with no controller to take money from.
 */
#include "game/toolkit/arcade_idle/rank_area.h"

#include "game/progression/rank_controller.h"

namespace game {

void RankArea::Reflect(engine::Reflector& r) {
  ReflectArea(r);
  r.Field("areaRank", areaRank);
  r.Field("levelField", levelField);
}

std::vector<std::string> RankArea::RankNames(engine::World& world) {
  std::vector<std::string> names;
  if (RankController* ranks = RankController::Instance(world))
    for (const auto& [name, rank] : ranks->rankDictionary) names.push_back(name);
  return names;
}

Rank* RankArea::rank() const {
  RankController* ranks = RankController::Instance(world());
  return ranks ? ranks->FindByName(areaRank) : nullptr;
}

void RankArea::Start() {
  Rank* const found = rank();
  if (!found) {
    LogError("CONTENT", "RankArea names no rank \"" + areaRank + "\"");
    SetEnabled(false);
    return;
  }
  if (TarvoCallbackInt* event = found->onLevelChanged()) Listen(*event, [this](int) { OnLevelChanged(); });
  if (TarvoCallbackInt* event = found->onDepositMoneyChanged())
    Listen(*event, [this](int) { UpdateMoneyLabel(); });
  // This already draws the amount through the override below, but only OnLevelChanged sets the
  // price suffix and deals with a rank that starts at its last level.
  MoneyDepositArea::Start();
  OnLevelChanged();
}

void RankArea::OnLevelChanged() {
  Rank* const found = rank();
  if (!found) return;
  if (found->IsMaxLevel()) {
    if (moneyField) moneyField->gameObject().SetActive(false);
    if (levelField) levelField->UpdateText("Max");
    SetFillRatio(1.0f);
    SetEnabled(false);
    return;
  }
  if (levelField) levelField->UpdateText(std::to_string(found->level() + 1));
  // The suffix is set before the label is redrawn below, so the new price appears with the amount.
  // The cast drops the fraction: a price of 12.5 reads "/12".
  if (moneyField) moneyField->suffix = "/" + std::to_string(static_cast<int>(found->GetNextLevelPrice()));
  UpdateMoneyLabel();
}

void RankArea::UpdateMoneyLabel() {
  Rank* const found = rank();
  if (!found) return;
  MoneyDepositArea::UpdateMoneyLabel();
  const float price = found->GetNextLevelPrice();
  // A deposit of 30 towards a price of 120 fills 0.25; a price of 0 or less shows a full area
  // instead of dividing by it.
  SetFillRatio(price > 0.0f ? static_cast<float>(found->currentDepositMoney()) / price : 1.0f);
}

void RankArea::SetCurrentMoney(int money) {
  Rank* const found = rank();
  // The rank is updated first because the base then redraws the label and raises its event, and
  // GetCurrentMoney reads the amount back from the rank.
  if (found) found->SetCurrentDepositMoney(money);
  MoneyDepositArea::SetCurrentMoney(money);
}

int RankArea::GetCurrentMoney() const {
  const Rank* found = rank();
  return found ? found->currentDepositMoney() : 0;
}

}  // namespace game
