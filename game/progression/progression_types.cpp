#include "game/progression/progression_types.h"

#include "engine/core/type_registry.h"
#include "game/progression/incremental_parameter_controller.h"
#include "game/progression/rank_variable.h"

namespace game {

void RegisterProgressionTypes() {
  engine::TypeRegistry& types = engine::Types();
  types.RegisterComponent<IncrementalParameterController>("IncrementalParameterController");
  types.RegisterComponent<RankController>("RankController");
  types.RegisterComponent<RankFloat>("RankFloat");
  types.RegisterComponent<RankInteger>("RankInteger");
  types.RegisterComponent<RankString>("RankString");
  types.RegisterComponent<RankVector>("RankVector");
  types.RegisterComponent<RankGear>("RankGear");
}

}  // namespace game
