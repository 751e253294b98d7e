/*
 * Answers whether a level-end interstitial is due and raises the rewarded outcome, without showing
 * an ad. Start subscribes to the game controller's loss event, and the handler asks
 * TryToShowLevelEndInterstitial and logs 1 or 0. If no controller is found at that moment, nothing
 * is subscribed and no loss is logged.
 */
#include "game/core/ad_facade.h"

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/sdk/publisher_sdk.h"
#include "game/core/game_controller.h"

namespace game {

void AdOutcomeEvent::Raise() {
  sceneCalls.Invoke();
  if (HasListeners()) Invoke();
}

void TarvoAdvManager::Reflect(engine::Reflector& r) {
  r.Field("EditorBehaviour", EditorBehaviour);
  // The three events are reflected through their sceneCalls, so listeners added at run time are no
  // part of the content.
  r.Field("RewardedCompleted", RewardedCompleted.sceneCalls);
  r.Field("RewardedSkipped", RewardedSkipped.sceneCalls);
  r.Field("RewardedFailed", RewardedFailed.sceneCalls);
  r.Field("intersitital_start_level", intersitital_start_level);
  r.Field("interstitial_n_level", interstitial_n_level);
  r.Field("MuteInterstitialTimeAfterAdv", MuteInterstitialTimeAfterAdv);
  r.Field("BannerActive", BannerActive);
  r.Field("_advEnabled", _advEnabled);
  r.Field("_bannerAdUnits", _bannerAdUnits);
  r.Field("_interstitialAdUnits", _interstitialAdUnits);
  r.Field("_rewardedVideoAdUnits", _rewardedVideoAdUnits);
  r.Field("_lastAdvShowedTime", _lastAdvShowedTime);
  r.Field("banner_hidden", banner_hidden);
  r.Method("ShowRewarded", &TarvoAdvManager::ShowRewarded);
  r.Method("ClearEvents", &TarvoAdvManager::ClearEvents);
  r.Method("HideBanner", &TarvoAdvManager::HideBanner);
  r.Method("RestoreBanner", &TarvoAdvManager::RestoreBanner);
  r.Method("ResetAdvShowedTime", &TarvoAdvManager::ResetAdvShowedTime);
}

void TarvoAdvManager::Start() {
  if (GameController* game = GameController::Request(world()))
    Listen(game->OnGameLost, [this] { LogLevelEndInterstitial(); });
}

bool TarvoAdvManager::TryToShowLevelEndInterstitial() {
  const int s = intersitital_start_level;
  const int n = interstitial_n_level;
  if (s < 0 || !_advEnabled) return false;
  const GameController* game = GameController::Request(world());
  // Without a controller the level counts as 0, so an interstitial can then be due only with a
  // start level of 0.
  const int level = game ? game->Level() : 0;
  if (level < s) return false;
  // With start 2 and step 3, levels 2, 5 and 8 are due. Step 0 means the start level alone, and
  // testing for it first avoids a remainder by zero.
  const bool onStep = n == 0 ? level == s : (level - s) % n == 0;
  return onStep && EditorBehaviour == EditorRewardedAddBehaviour::Watch;
}

bool TarvoAdvManager::ShowInterstitial() {
  // Looks at the simulated outcome alone: unlike the level-end check, it ignores the level and
  // _advEnabled.
  return EditorBehaviour == EditorRewardedAddBehaviour::Watch;
}

void TarvoAdvManager::ShowRewarded() {
  // With no network linked the flow completes at once, so a reward is never withheld by a missing ad.
  RewardedCompleted.Raise();
}

void TarvoAdvManager::ClearEvents() {
  RewardedCompleted.Clear();
  RewardedSkipped.Clear();
  RewardedFailed.Clear();
}

void TarvoAdvManager::LogLevelEndInterstitial() {
  const bool due = TryToShowLevelEndInterstitial();
  engine::PublisherSdkOf(world()).DesignEvent(kInterstitialEvent, due ? 1.0f : 0.0f);
}

}  // namespace game
