#include "game/core/ad_facade.h"

namespace game {

void TarvoAdvManager::Reflect(engine::Reflector& r) { r.Field("rewardedVideoAvailable", rewardedVideoAvailable); }

}  // namespace game
