#include "game/ui/hud_types.h"

namespace game {

void RegisterHudTypes() {}

}  // namespace game
