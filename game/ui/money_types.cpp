#include "game/ui/money_types.h"

namespace game {

void RegisterMoneyTypes() {}

}  // namespace game
