#include "game/toolkit/toolkit_types.h"

namespace game {

void RegisterToolkitTypes() {}

}  // namespace game
