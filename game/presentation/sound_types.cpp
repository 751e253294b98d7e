#include "game/presentation/sound_types.h"

namespace game {

void RegisterSoundTypes() {}

}  // namespace game
