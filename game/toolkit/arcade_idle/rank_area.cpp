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

void RankArea::Start() {
  if (RankController* ranks = RankController::Instance(world()))
    if (auto found = ranks->rankDictionary.find(areaRank); found != ranks->rankDictionary.end()) _rank = found->second;
  if (!_rank) {
    world().log.Error("CONTENT", gameObject().Path() + ": RankArea names no rank \"" + areaRank + "\"");
    SetEnabled(false);
    return;
  }
  if (TarvoCallbackInt* event = _rank->onLevelChanged()) Listen(*event, [this](int) { OnLevelChanged(); });
  if (TarvoCallbackInt* event = _rank->onDepositMoneyChanged()) Listen(*event, [this](int) { UpdateMoneyLabel(); });
  MoneyDepositArea::Start();
  OnLevelChanged();
}

void RankArea::OnLevelChanged() {
  if (!_rank) return;
  if (_rank->IsMaxLevel()) {
    if (moneyField) moneyField->gameObject().SetActive(false);
    if (levelField) levelField->UpdateText("Max");
    SetFillRatio(1.0f);
    SetEnabled(false);
    return;
  }
  if (levelField) levelField->UpdateText(std::to_string(_rank->level() + 1));
  if (moneyField) moneyField->suffix = "/" + std::to_string(static_cast<int>(_rank->GetNextLevelPrice()));
  UpdateMoneyLabel();
}

void RankArea::UpdateMoneyLabel() {
  if (!_rank) return;
  MoneyDepositArea::UpdateMoneyLabel();
  const float price = _rank->GetNextLevelPrice();
  SetFillRatio(price > 0.0f ? static_cast<float>(_rank->currentDepositMoney()) / price : 1.0f);
}

void RankArea::SetCurrentMoney(int money) {
  if (_rank) _rank->SetCurrentDepositMoney(money);
  MoneyDepositArea::SetCurrentMoney(money);
}

int RankArea::GetCurrentMoney() const { return _rank ? _rank->currentDepositMoney() : 0; }

}  // namespace game
