#include "game/presentation/car_look_types.h"

namespace game {

void RegisterCarLookTypes() {}

}  // namespace game
