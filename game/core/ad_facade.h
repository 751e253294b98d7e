#pragma once
// TarvoAdvManager: the scene's ad facade, reached through Request. No ad
// network is linked into the game: the facade decides when a level-end
// interstitial would be due and simulates ad outcomes, and never blocks.
//
//   - TryToShowLevelEndInterstitial: due from level index `intersitital_start_level`
//     on, every `interstitial_n_level` levels, while `_advEnabled` and `Watch`.
//     At every lost game the facade asks it and writes the answer to the
//     analytics log (design event "level_end_interstitial", 1 due, 0 not).
//   - ShowRewarded: the rewarded flow completes at once, whatever the simulated
//     behaviour: RewardedCompleted is raised before it returns.
//   - IsRewardedVideoAvailable: always (the rewarded-button guard polls it).
//
// The rewarded events take scene-configured calls and run-time listeners;
// ClearEvents drops the run-time listeners only.
#include <string>
#include <vector>

#include "engine/data/enum_names.h"
#include "engine/data/scene_event.h"
#include "game/core/singleton.h"
#include "game/core/tarvo_callback.h"

namespace game {

enum class EditorRewardedAddBehaviour { Watch = 0, Skip = 1, Error = 2 };

// An ad outcome: calls configured in the scene, and listeners added while playing.
struct AdOutcomeEvent : TarvoCallback {
  engine::SceneEvent sceneCalls;
  void Raise();  // the scene's calls, then the listeners
};

class TarvoAdvManager final : public Singleton<TarvoAdvManager> {
 public:
  static constexpr const char* kInterstitialEvent = "level_end_interstitial";  // design event, 1 due / 0 not

  // --- Settings (content fields)
  EditorRewardedAddBehaviour EditorBehaviour = EditorRewardedAddBehaviour::Watch;  // simulated outcome
  int intersitital_start_level = 2;            // first level index with level-end interstitials; < 0: none
  int interstitial_n_level = 1;                // one every this many levels
  float MuteInterstitialTimeAfterAdv = 30.0f;  // seconds; not used by the game
  bool BannerActive = false;                   // not used by the game
  bool _advEnabled = false;                    // master switch of interstitials
  std::vector<std::string> _bannerAdUnits{"xxxx"};         // ad unit ids; not used by the game
  std::vector<std::string> _interstitialAdUnits{"xxxx"};   // not used by the game
  std::vector<std::string> _rewardedVideoAdUnits{"xxxx"};  // not used by the game
  float _lastAdvShowedTime = -1.0f;                        // not used by the game
  bool banner_hidden = false;                              // not used by the game

  // --- Events
  AdOutcomeEvent RewardedCompleted;
  AdOutcomeEvent RewardedSkipped;
  AdOutcomeEvent RewardedFailed;

  // --- Ads
  bool TryToShowLevelEndInterstitial();  // whether one is due now; shows nothing
  bool ShowInterstitial();               // true when the simulated outcome is Watch; shows nothing
  void ShowRewarded();                   // RewardedCompleted, at once
  bool IsRewardedVideoAvailable() const { return true; }
  void ClearEvents();  // drops the run-time listeners of the three rewarded events
  void HideBanner() {}
  void RestoreBanner() {}
  void ResetAdvShowedTime() {}

  // --- Lifecycle
  void Start() override;  // asks for the interstitial at every lost game
  void Reflect(engine::Reflector& r) override;

 private:
  void LogLevelEndInterstitial();
};

}  // namespace game

template <>
struct engine::EnumNames<game::EditorRewardedAddBehaviour> {
  static constexpr std::array names{std::pair{game::EditorRewardedAddBehaviour::Watch, "Watch"},
                                    std::pair{game::EditorRewardedAddBehaviour::Skip, "Skip"},
                                    std::pair{game::EditorRewardedAddBehaviour::Error, "Error"}};
};
