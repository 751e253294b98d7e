#pragma once
// MoneyParticleController: starts the two money flights of the race screen.
//   - Car money: whenever the run's level money rises while a driver is
//     active, the rise flies from the driver (its spine on screen, nudged by
//     `xOffset`) to the level money counter `_carMoneyAim`.
//   - Upgrades: whenever an upgrade parameter changes level, the new level
//     number flies from that parameter's button to `_incrementMoneyAim`.
// Every particle's arrival punches the scale of the counter it reached,
// unless that counter is already tweening.
//
// `previousGameMoney` remembers the level money of the last flight, so each
// flight carries only the rise; it starts again from 0 at every game start.
// A fall of the level money flies nothing and only lowers it; changes while
// no driver is active fly nothing and leave it alone.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "game/progression/incremental_param_button.h"
#include "game/progression/money_particle.h"

namespace game {

class MoneyParticleController final : public engine::Component {
 public:
  static constexpr float kPunchDuration = 0.5f;  // seconds of a counter's punch

  // --- Configuration (scene data)
  engine::Ref<MoneyParticle> _carMoneyParticle;           // the flight from the driver
  engine::Ref<MoneyParticle> _incrementParticle;          // the flight from an upgrade button
  engine::Ref<engine::RectTransform> _carMoneyAim;        // the level money counter
  engine::Ref<engine::RectTransform> _incrementMoneyAim;  // where upgrade flights land
  engine::Ref<IncrementalParamButton> gearButton;
  engine::Ref<IncrementalParamButton> incomeButton;
  engine::Ref<IncrementalParamButton> extractionButton;
  float punchAmount = 0.3f;  // scale added at the punch's peak, on every axis
  glm::vec3 xOffset{0.0f};   // screen pixels added to the driver's point (x and y)

  // --- State
  int previousGameMoney = 0;  // the level money as of the last flight

  // --- Handlers
  void OnLevelMoneyChanged(int money);
  void OnGearChanged(int level);
  void OnIncomeParameterChanged(int level);
  void OnExtractionChanged(int level);
  void Reset();  // previousGameMoney back to 0

  // --- Lifecycle
  void Start() override;  // subscribes to the money, the parameters, the game start and the arrivals
  void Reflect(engine::Reflector& r) override;

  // Scene-callable targets of the two arrival events.
  void PunchCarMoneyAim() { Punch(_carMoneyAim.get()); }
  void PunchIncrementMoneyAim() { Punch(_incrementMoneyAim.get()); }

 private:
  void FlowIncrement(const engine::Ref<IncrementalParamButton>& button, int level);
  void Punch(engine::RectTransform* counter);
};

}  // namespace game
