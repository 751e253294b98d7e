#pragma once
// TarvoAdvManager: the scene's ad facade, reached through Request. No ad
// network is linked into the game, so by default no rewarded video is ever
// loaded; `rewardedVideoAvailable` lets a test or a debug scene pretend one
// is, to see the screens that depend on it.
//
// Callers: the rewarded-button guard polls IsRewardedVideoAvailable; the
// store runs ShowRewarded and unlocks its item on RewardedCompleted.
#include "engine/data/reflector.h"
#include "game/core/singleton.h"
#include "game/core/tarvo_callback.h"

namespace game {

class TarvoAdvManager final : public Singleton<TarvoAdvManager> {
 public:
  // --- Configuration
  bool rewardedVideoAvailable = false;  // no network: nothing is ever loaded unless a scene or test says so

  // --- Queries
  bool IsRewardedVideoAvailable() const { return rewardedVideoAvailable; }

  // --- Rewarded adverts
  TarvoCallback RewardedCompleted;  // the player watched a rewarded advert to the end
  void ShowRewarded();              // no network: RewardedCompleted at once

  void Reflect(engine::Reflector& r) override;
};

}  // namespace game
