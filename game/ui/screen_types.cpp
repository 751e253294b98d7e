#include "game/ui/screen_types.h"

namespace game {

void RegisterScreenTypes() {}

}  // namespace game
