// The social SDK starter: one per app, an activation at start, the game paused
// while the network's screens cover it, and app events only once it is ready.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/sdk/social_sdk.h"
#include "game/services/social_manager.h"

namespace {

// Runs SocialManager against the world's SocialSdk and reads the SDK's recorded events and the
// world's time scale to see what it did. The first test goes through the component's start in a
// frame, the second through the static SendSocialEvent with no manager in the world. Both share
// the rule that starting the SDK records app_activated before anything else.
TEST(SocialManager, OneManagerStartsTheSdkReportsTheActivationAndPausesWhileHidden) {
  engine::World world;
  engine::SocialSdk& sdk = engine::SocialSdkOf(world);
  auto& first = world.CreateGameObject("Social").AddComponent<game::SocialManager>();
  auto& second = world.CreateGameObject("Social copy").AddComponent<game::SocialManager>();
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(game::SocialManager::instance(world), &first);
  EXPECT_EQ(world.Find("Social copy"), nullptr) << "a second manager removes its own object";
  static_cast<void>(second);
  EXPECT_TRUE(sdk.IsInitialized());
  ASSERT_EQ(sdk.events().size(), 1u) << "one activation, from the first manager only";
  EXPECT_EQ(sdk.events()[0].event, "app_activated");

  sdk.SetGameShown(false);
  // Hiding the game stops game time through the time scale, and showing it again restores 1.
  EXPECT_EQ(world.time.timeScale(), 0.0f);
  sdk.SetGameShown(true);
  EXPECT_EQ(world.time.timeScale(), 1.0f);
}

TEST(SocialManager, AnAppEventBeforeTheSdkIsReadyIsDroppedAndStartsIt) {
  engine::World world;
  engine::SocialSdk& sdk = engine::SocialSdkOf(world);
  game::SocialManager::SendSocialEvent(world, "share", "best");
  EXPECT_TRUE(sdk.IsInitialized());
  ASSERT_EQ(sdk.events().size(), 1u);
  EXPECT_EQ(sdk.events()[0].event, "app_activated") << "the event itself was dropped";

  // The same call now goes through, since the first one left the SDK initialised.
  game::SocialManager::SendSocialEvent(world, "share", "best");
  ASSERT_EQ(sdk.events().size(), 2u);
  const engine::SocialEvent& e = sdk.events()[1];
  EXPECT_EQ(e.name, "share");
  // The label travels in params under "label", while the numeric value stays unset.
  EXPECT_FALSE(e.value.has_value());
  EXPECT_EQ(e.params, (std::map<std::string, std::string>{{"header", "share"}, {"label", "best"}}));
}

}  // namespace
