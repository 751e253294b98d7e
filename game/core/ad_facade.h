#pragma once
// TarvoAdvManager: the scene's ad facade, reached through Request. No ad
// network is linked into the game, so by default no rewarded video is ever
// loaded; `rewardedVideoAvailable` lets a test or a debug scene pretend one
// is, to see the screens that depend on it.
//
// Callers: the rewarded-button guard polls IsRewardedVideoAvailable.
#include "engine/data/reflector.h"
#include "game/core/singleton.h"

namespace game {

class TarvoAdvManager final : public Singleton<TarvoAdvManager> {
 public:
  // --- Configuration
  bool rewardedVideoAvailable = false;  // no network: nothing is ever loaded unless a scene or test says so

  // --- Queries
  bool IsRewardedVideoAvailable() const { return rewardedVideoAvailable; }

  void Reflect(engine::Reflector& r) override;
};

}  // namespace game
