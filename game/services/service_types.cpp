/*
 * Registers the ad facade's component by name in the engine's type registry.
 */
#include "game/services/service_types.h"

#include "engine/core/type_registry.h"
#include "game/services/ad_facade.h"

namespace game {

void RegisterServiceTypes() { engine::Types().RegisterComponent<TarvoAdvManager>("TarvoAdvManager"); }

}  // namespace game
