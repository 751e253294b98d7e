// The ad facade with no ad network: when a level-end interstitial is due (and
// that every lost game logs the answer), and rewarded ads that always complete.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/publisher_sdk.h"
#include "game/core/ad_facade.h"
#include "tests/game/core/flow_scene.h"

namespace {

using game::EditorRewardedAddBehaviour;

// The manager and a call-recording probe in a flow scene. Both pointers stay null until the
// constructor's Build callback has run.
struct AdsScene {
  flow_test::FlowScene flow;
  game::TarvoAdvManager* ads = nullptr;
  flow_test::Probe* probe = nullptr;

  AdsScene() {
    flow.Build([this](flow_test::FlowScene& s) {
      ads = &s.world.CreateGameObject("Ads").AddComponent<game::TarvoAdvManager>();
      probe = &s.world.CreateGameObject("Probe").AddComponent<flow_test::Probe>();
    });
    flow.Frames(1);
  }
  // Moves the game to the level first, because the manager is asked without being told which level
  // it is.
  bool DueAt(int level) {
    flow.game->SetLevel(level);
    return ads->TryToShowLevelEndInterstitial();
  }
};

TEST(TarvoAdvManager, ALevelEndInterstitialIsDueFromTheStartLevelEveryNLevels) {
  AdsScene scene;
  scene.ads->_advEnabled = true;
  scene.ads->intersitital_start_level = 2;
  scene.ads->interstitial_n_level = 3;
  // Start 2 and step 3 give 2, 2 + 3 = 5 and 5 + 3 = 8; levels below the start are not due even
  // when they are a whole step away.
  for (int level : {2, 5, 8}) EXPECT_TRUE(scene.DueAt(level)) << level;
  for (int level : {0, 1, 3, 4, 6, 7}) EXPECT_FALSE(scene.DueAt(level)) << level;

  scene.ads->interstitial_n_level = 0;
  EXPECT_TRUE(scene.DueAt(2)) << "n = 0: only at the start level";
  EXPECT_FALSE(scene.DueAt(5));

  // Back to start 2 and step 3, under which level 5 was due above. Each setting is restored before
  // the next one changes, so every refusal below has a single cause.
  scene.ads->interstitial_n_level = 3;
  scene.ads->EditorBehaviour = EditorRewardedAddBehaviour::Skip;
  EXPECT_FALSE(scene.DueAt(5)) << "only while the simulated outcome is Watch";
  scene.ads->EditorBehaviour = EditorRewardedAddBehaviour::Watch;
  scene.ads->intersitital_start_level = -1;
  EXPECT_FALSE(scene.DueAt(5)) << "a negative start level switches them off";
  scene.ads->intersitital_start_level = 2;
  scene.ads->_advEnabled = false;
  EXPECT_FALSE(scene.DueAt(5)) << "the master switch";
}

// Start level and interval keep the component's defaults here, so the expected 0 for level 1 and 1
// for level 2 depend on them too.
TEST(TarvoAdvManager, EveryLostGameLogsWhetherAnInterstitialWasDue) {
  AdsScene scene;
  scene.ads->_advEnabled = true;
  for (int level : {1, 2}) {
    scene.flow.game->SetLevel(level);
    scene.flow.game->StartGame();
    scene.flow.game->LostGame();
  }
  std::vector<double> logged;
  // Other events may be in the log, so only the interstitial ones are kept, in the order they were
  // sent.
  for (const engine::PublisherEvent& e : engine::PublisherSdkOf(scene.flow.world).events())
    if (e.name == game::TarvoAdvManager::kInterstitialEvent) logged.push_back(*e.value);
  EXPECT_EQ(logged, (std::vector<double>{0.0, 1.0}));
}

TEST(TarvoAdvManager, ARewardedAdCompletesAtOnceWhateverTheSimulatedOutcome) {
  AdsScene scene;
  EXPECT_TRUE(scene.ads->IsRewardedVideoAvailable());
  // Two kinds of listener on one event: a scene call that reaches the probe by method name, and
  // callbacks added at run time.
  scene.ads->RewardedCompleted.sceneCalls.AddCall(*scene.probe, "Poke");
  std::vector<std::string> heard;
  scene.ads->RewardedCompleted.Add([&] { heard.push_back("completed"); });
  scene.ads->RewardedSkipped.Add([&] { heard.push_back("skipped"); });
  scene.ads->RewardedFailed.Add([&] { heard.push_back("failed"); });

  // Even with Error simulated, only the completed callback is heard.
  scene.ads->EditorBehaviour = EditorRewardedAddBehaviour::Error;
  scene.ads->ShowRewarded();
  EXPECT_EQ(heard, (std::vector<std::string>{"completed"}));
  EXPECT_EQ(scene.probe->calls, (std::vector<std::string>{"Poke"}));
  EXPECT_FALSE(scene.ads->ShowInterstitial());

  // ClearEvents drops what was added while playing; the scene's own calls stay.
  scene.ads->ClearEvents();
  scene.ads->ShowRewarded();
  // The count stays at 1 because the run-time callback is gone, while the probe's second Poke
  // shows that the event was raised again.
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(scene.probe->calls.size(), 2u);
}

}  // namespace
