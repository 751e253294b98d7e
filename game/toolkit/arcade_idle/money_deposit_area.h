#pragma once
// MoneyDepositArea: a patch of ground the player pays into by standing on it.
//
// Entering (a collider tagged "Player") starts an entry delay of
// `depositDelay` seconds (the frame fill runs full meanwhile); then every
// `depositPeriod` seconds the area takes money: one per step with
// PerDepositDuration (time beyond the period is dropped), or every whole
// period passed with TotalDuration (the rest carried over). Each step takes
// at most what the player has of `_moneyType`, sends one money object flying
// from the money stack, adds the amount received and plays a light haptic.
// With no money of that kind a step does nothing. Leaving resets the delay.
//
// Derived areas decide where the received amount lives (SetCurrentMoney /
// GetCurrentMoney) and what the labels show (UpdateMoneyLabel).
#include <array>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/data/reflector.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/core/text_controller.h"
#include "game/toolkit/arcade_idle/ground_fill.h"
#include "game/toolkit/arcade_idle/money_stack.h"

namespace game {

class MoneyDepositArea : public engine::Component {
 public:
  enum class MoneyType { LevelMoney = 0, GameMoney = 1 };
  enum class DepositBehavior { PerDepositDuration = 0, TotalDuration = 1 };
  static constexpr std::string_view kPlayerTag = "Player";

  // --- Content
  MoneyType _moneyType = MoneyType::LevelMoney;
  DepositBehavior _depositBehaviour = DepositBehavior::PerDepositDuration;
  float totalDepositDuration = 10.0f;       // kept for scenes tuned elsewhere; the steps follow the period
  float depositPeriod = 2.0f;               // seconds per step
  float depositDelay = 1.0f;                // seconds after entering before the first period starts
  engine::Ref<TextController> moneyField;   // the amount received
  engine::Ref<GroundFill> _fillImage;       // progress towards the area's target
  engine::Ref<GroundFill> _frameFillImage;  // the entry delay running out

  // --- Events
  engine::Event<float> currentMoneyChanged;  // the new amount received

  // --- Received money
  virtual void SetCurrentMoney(int money);
  virtual int GetCurrentMoney() const { return _currentDepositedMoney; }
  void SetFillRatio(float fillAmount);
  bool isPlayerInside() const { return _isPlayerInside; }

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  virtual void DepositMoney(int numberOfMoney);
  virtual void UpdateMoneyLabel();
  void ReflectArea(engine::Reflector& r);  // the base's fields, for derived Reflects

 private:
  void ResetEntry();

  int _currentDepositedMoney = 0;
  engine::Ref<MoneyStack> _moneyStack;
  engine::Ref<GameController> _gameController;
  engine::Ref<GameManager> _gameManager;
  bool _isPlayerInside = false;
  float _timer = 0.0f;
};

}  // namespace game

template <>
struct engine::EnumNames<game::MoneyDepositArea::MoneyType> {
  static constexpr std::array names{std::pair{game::MoneyDepositArea::MoneyType::LevelMoney, "LevelMoney"},
                                    std::pair{game::MoneyDepositArea::MoneyType::GameMoney, "GameMoney"}};
};
template <>
struct engine::EnumNames<game::MoneyDepositArea::DepositBehavior> {
  static constexpr std::array names{
      std::pair{game::MoneyDepositArea::DepositBehavior::PerDepositDuration, "PerDepositDuration"},
      std::pair{game::MoneyDepositArea::DepositBehavior::TotalDuration, "TotalDuration"}};
};
