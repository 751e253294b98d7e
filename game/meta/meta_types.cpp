#include "game/meta/meta_types.h"

#include "engine/core/type_registry.h"
#include "game/meta/tutorial_controller.h"

namespace game {

void RegisterMetaTypes() { engine::Types().RegisterComponent<TutorialController>("TutorialController"); }

}  // namespace game
