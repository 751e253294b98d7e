#include "game/progression/incremental_parameter_controller.h"

#include "engine/data/reflector.h"

namespace game {

std::array<IncrementalParameterController::Parameter*, 3> IncrementalParameterController::All() {
  return {&gear, &extraction, &income};
}

void IncrementalParameterController::Awake() {
  Singleton::Awake();
  for (Parameter* p : All()) p->Bind(world());
  try {
    SetUp();
  } catch (const ParameterError& error) {
    // Broken upgrade data must not take the scene's start-up down with it; the log names the fault.
    _parameters.clear();
    world().log.Error("UPGRADES", error.what());
  }
}

void IncrementalParameterController::SetUp() {
  for (const Parameter* p : All()) p->CheckValidity();
  for (Parameter* p : All()) {
    if (p->GUID().empty()) throw ParameterError("Parameter \"" + p->name + "\" has no guid");
    if (!_parameters.emplace(p->GUID(), p).second)
      throw ParameterError("Parameter guid \"" + p->GUID() + "\" is used twice");
  }
  for (Parameter* p : All()) Listen(p->OnLevelChanged, [this](int level) { OnParameterLevelUpgrade(level); });
}

void IncrementalParameterController::Start() {
  _rankController = RankController::Request(world());
}

void IncrementalParameterController::OnParameterLevelUpgrade(int /*level*/) {
  // Every change counts as one, whatever the level it reached: the car rank's prices count upgrades.
  if (!_rankController) return;
  if (Rank* car = _rankController->CarRank()) car->SetCurrentDepositMoney(car->currentDepositMoney() + 1);
}

void IncrementalParameterController::Reflect(engine::Reflector& r) {
  r.Field("gear", gear);
  r.Field("extraction", extraction);
  r.Field("income", income);
}

}  // namespace game
