/*
 * Registers the money components with the engine's type registry under fixed names. Content refers
 * to components by these strings, so a class can be renamed freely in code, but its string must
 * stay as content has it.
 */
#include "game/ui/money_types.h"

#include "engine/core/type_registry.h"
#include "game/ui/money_earn_tween_trigger.h"
#include "game/ui/money_flow_controller.h"
#include "game/ui/money_particle.h"
#include "game/ui/money_particle_controller.h"
#include "game/ui/money_text.h"

namespace game {

void RegisterMoneyTypes() {
  engine::TypeRegistry& types = engine::Types();
  types.RegisterComponent<MoneyText>("MoneyText");
  types.RegisterComponent<MoneyParticle>("MoneyParticle");
  types.RegisterComponent<MoneyParticleController>("MoneyParticleController");
  types.RegisterComponent<MoneyEarnTweenTrigger>("MoneyEarnTweenTrigger");
  types.RegisterComponent<MoneyFlowController>("MoneyFlowController");
}

}  // namespace game
