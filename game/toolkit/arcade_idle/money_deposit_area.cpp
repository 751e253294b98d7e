/*
 * Turns the time a player spends in a trigger into payments. The trigger callbacks set the inside
 * flag and restart the timer, Update converts elapsed time into steps, and DepositMoney moves
 * money from the player's balance to the area. DepositMoney reads and writes the received amount
 * through the virtual GetCurrentMoney and SetCurrentMoney, so a derived area can keep it elsewhere
 * without touching the timing. Start has to run before money can be taken, because it fetches the
 * controllers that hold the balances.
 */
#include "game/toolkit/arcade_idle/money_deposit_area.h"

#include <algorithm>
#include <string>

#include "game/presentation/haptic_controller.h"

namespace game {

void MoneyDepositArea::ReflectArea(engine::Reflector& r) {
  r.Field("_moneyType", _moneyType);
  r.Field("_depositBehaviour", _depositBehaviour);
  r.Field("totalDepositDuration", totalDepositDuration);
  r.Field("depositPeriod", depositPeriod);
  r.Field("depositDelay", depositDelay);
  r.Field("moneyField", moneyField);
  r.Field("_fillImage", _fillImage);
  r.Field("_frameFillImage", _frameFillImage);
}

void MoneyDepositArea::Reflect(engine::Reflector& r) {
  ReflectArea(r);
}

void MoneyDepositArea::Start() {
  _gameController = GameController::Request(world());
  _gameManager = GameManager::Request(world());
  _moneyStack = MoneyStack::Request(world());
  UpdateMoneyLabel();
}

void MoneyDepositArea::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(kPlayerTag)) return;
  _isPlayerInside = true;
  ResetEntry();
}

void MoneyDepositArea::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag(kPlayerTag)) return;
  _isPlayerInside = false;
  ResetEntry();
}

void MoneyDepositArea::ResetEntry() {
  // Starting below zero lets one timer cover both the delay and the first period: with a delay of
  // 1 and a period of 2, the first payment comes 3 seconds after entering.
  _timer = -depositDelay;
  if (_frameFillImage) _frameFillImage->SetFillAmount(0.0f);
}

void MoneyDepositArea::Update() {
  if (!_isPlayerInside) return;
  _timer += world().time.deltaTime();
  if (_timer <= depositPeriod) {
    if (_frameFillImage)
      _frameFillImage->SetFillAmount(depositDelay > 0.0f ? (_timer + depositDelay) / depositDelay : 1.0f);
    return;
  }
  if (_depositBehaviour == DepositBehavior::PerDepositDuration) {
    _timer = 0.0f;
    DepositMoney(1);
    return;
  }
  // A long frame can cover several periods: with a period of 0.1 and the timer at 0.35, steps is 3
  // and about 0.05 stays on the timer for the next frame.
  const int steps = static_cast<int>(_timer / depositPeriod);
  DepositMoney(steps);
  _timer -= static_cast<float>(steps) * depositPeriod;
}

void MoneyDepositArea::DepositMoney(int numberOfMoney) {
  const bool game = _moneyType == MoneyType::GameMoney;
  // A missing controller counts as a balance of 0, which ends the method at the check below, so
  // the later calls through the same pointer only happen when it is set.
  const int available = game ? (_gameController ? _gameController->Money() : 0)
                             : (_gameManager ? _gameManager->LevelMoney() : 0);
  const int amount = std::min(available, numberOfMoney);
  if (amount <= 0) return;
  // No completion callback is passed: the payment is booked right away, and the flying object is
  // only its picture.
  if (_moneyStack) _moneyStack->RetrieveMoney(transform().position(), nullptr);
  if (game) {
    _gameController->SpendMoney(amount);
  } else {
    _gameManager->SetLevelMoney(_gameManager->LevelMoney() - amount);
  }
  SetCurrentMoney(GetCurrentMoney() + amount);
  if (HapticController* haptics = HapticController::Instance(world()))
    haptics->Haptic(engine::HapticPreset::LightImpact);
}

void MoneyDepositArea::SetCurrentMoney(int money) {
  // The comparison uses this class's own field, not GetCurrentMoney, so setting the same amount
  // twice neither redraws the label nor raises the event.
  if (money == _currentDepositedMoney) return;
  _currentDepositedMoney = money;
  UpdateMoneyLabel();
  currentMoneyChanged(static_cast<float>(money));
}

void MoneyDepositArea::SetFillRatio(float fillAmount) {
  if (_fillImage) _fillImage->SetFillAmount(fillAmount);
}

void MoneyDepositArea::UpdateMoneyLabel() {
  if (moneyField) moneyField->UpdateText(std::to_string(GetCurrentMoney()));
}

}  // namespace game
