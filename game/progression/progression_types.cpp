/*
 * Gives the engine's type registry the progression components, pairing a C++ class with the string
 * that content uses for it. The function holds no state of its own; what it does lands in the
 * registry returned by engine::Types().
 */
#include "game/progression/progression_types.h"

#include "engine/core/type_registry.h"
#include "game/progression/continues_money_generator.h"
#include "game/progression/incremental_param_button.h"
#include "game/progression/incremental_parameter_controller.h"
#include "game/progression/money_earn_tween_trigger.h"
#include "game/progression/money_flow_controller.h"
#include "game/progression/money_particle.h"
#include "game/progression/money_particle_controller.h"
#include "game/progression/money_text.h"
#include "game/progression/rank_object.h"
#include "game/progression/rank_progress_ui.h"
#include "game/progression/rank_variable.h"
#include "game/progression/rewarded_add_button_protector.h"

namespace game {

// The registry is taken by reference, so the entries go into the engine's own and not into a copy.
// The strings are written out, not derived from the classes: a class can be renamed freely while
// its string stays, but changing a string breaks content that uses the old one. A new progression
// component needs its header included above and a line here.
void RegisterProgressionTypes() {
  engine::TypeRegistry& types = engine::Types();
  types.RegisterComponent<IncrementalParameterController>("IncrementalParameterController");
  types.RegisterComponent<RankController>("RankController");
  types.RegisterComponent<RankFloat>("RankFloat");
  types.RegisterComponent<RankInteger>("RankInteger");
  types.RegisterComponent<RankString>("RankString");
  types.RegisterComponent<RankVector>("RankVector");
  types.RegisterComponent<RankGear>("RankGear");
  types.RegisterComponent<IncrementalParamButton>("IncrementalParamButton");
  types.RegisterComponent<RankProgressUI>("RankProgressUI");
  types.RegisterComponent<RankObject>("RankObject");
  types.RegisterComponent<RewardedAddButtonProtector>("RewardedAddButtonProtector");
  types.RegisterComponent<ContinuesMoneyGenerator>("ContinuesMoneyGenerator");
  types.RegisterComponent<MoneyText>("MoneyText");
  types.RegisterComponent<MoneyParticle>("MoneyParticle");
  types.RegisterComponent<MoneyParticleController>("MoneyParticleController");
  types.RegisterComponent<MoneyEarnTweenTrigger>("MoneyEarnTweenTrigger");
  types.RegisterComponent<MoneyFlowController>("MoneyFlowController");
}

}  // namespace game
