// The cover of a rewarded-video button: shown while no video is loaded, gone once one is.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "game/core/ad_facade.h"
#include "game/progression/rewarded_add_button_protector.h"

namespace {

// Checks the cover that blocks a button until a rewarded video is loaded. The scene puts the cover
// on a child of the button and runs one frame, so the protector has made its first check before a
// test looks. Tests then flip the ad manager's flag and count frames, since the change is noticed
// only at the next periodic check.
struct ProtectorScene {
  engine::World world;
  game::TarvoAdvManager* ads = nullptr;
  engine::GameObject* button = nullptr;
  engine::Image* cover = nullptr;
  game::RewardedAddButtonProtector* protector = nullptr;

  ProtectorScene() {
    world.log.SetEcho(false);
    world.BeginBatch();
    ads = &world.CreateGameObject("Ads").AddComponent<game::TarvoAdvManager>();
    button = &world.CreateGameObject("Button");
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    engine::GameObject& overlay = world.CreateGameObject("Overlay", button);
    cover = &overlay.AddComponent<engine::Image>();
    protector = &overlay.AddComponent<game::RewardedAddButtonProtector>();
    world.EndBatch();
    world.Frame(1.0 / 60.0);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(1.0 / 60.0);
  }
};

TEST(RewardedAddButtonProtector, CoversTheButtonUntilAVideoIsLoadedCheckingEvery31stFrame) {
  ProtectorScene scene;
  EXPECT_FALSE(scene.ads->IsRewardedVideoAvailable()) << "no ad network: nothing is ever loaded by default";
  EXPECT_TRUE(scene.protector->IsOverlayShown());
  EXPECT_TRUE(scene.cover->enabled());
  // The scene never adds a mask to the button, so finding one shows that the protector put it
  // there.
  ASSERT_NE(scene.button->GetComponent<engine::Mask>(), nullptr);
  EXPECT_TRUE(scene.button->GetComponent<engine::Mask>()->enabled());

  scene.ads->rewardedVideoAvailable = true;
  scene.Frames(28);  // 29 frames since the first check, counting the scene's own
  EXPECT_TRUE(scene.protector->IsOverlayShown()) << "no check before the 31st frame";
  // One scene frame, 28 and these 2 make 31, the frame of the next check.
  scene.Frames(2);
  EXPECT_FALSE(scene.protector->IsOverlayShown());
  EXPECT_FALSE(scene.cover->enabled());
  EXPECT_FALSE(scene.button->GetComponent<engine::Mask>()->enabled());
}

TEST(RewardedAddButtonProtector, WithoutAButtonAboveItRemovesItsOwnObject) {
  engine::World world;
  world.log.SetEcho(false);
  engine::GameObject& overlay = world.CreateGameObject("Overlay");
  overlay.AddComponent<game::RewardedAddButtonProtector>();
  world.Frame(1.0 / 60.0);
  // The overlay has no parent here, so there is no button to guard, and one frame is enough for
  // the object to be gone.
  EXPECT_EQ(world.Find("Overlay"), nullptr);
}

}  // namespace
