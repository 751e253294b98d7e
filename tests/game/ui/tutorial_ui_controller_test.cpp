// The tutorial's hand: placed and shown by the tutorial, hidden by a won game.
#include <gtest/gtest.h>

#include "game/ui/tutorial_ui_controller.h"
#include "game/ui/ui_manager.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/game/core/flow_scene.h"

namespace {

TEST(TutorialUIController, TheHandGoesWhereItIsShownAndAWonGameHidesIt) {
  flow_test::FlowScene scene;
  game::TutorialUIController* tutorial = nullptr;
  engine::RectTransform* hand = nullptr;
  // The callback fills both pointers while the scene is being built, so they can be used only once
  // Build has returned.
  scene.Build([&](flow_test::FlowScene& s) {
    engine::Canvas& canvas = ui_test::MakeCanvas(s.world);
    canvas.gameObject().AddComponent<game::UIManager>();
    tutorial = &ui_test::MakeRect(s.world, canvas, {0, 0}, {1080, 1920}, "Tutorial")
                    .gameObject()
                    .AddComponent<game::TutorialUIController>();
    hand = &ui_test::MakeRect(s.world, *tutorial, {0, 0}, {200, 300}, "Hand");
    // The hand starts switched off, so when it shows later, that can only come from the tutorial's
    // own SetActive.
    hand->gameObject().SetActive(false);
    tutorial->TapTutorial = hand;
  });
  scene.Frames(1);
  EXPECT_FALSE(hand->gameObject().activeSelf());

  tutorial->SetActive(true, {120.0f, -340.0f});
  EXPECT_TRUE(hand->gameObject().activeSelf());
  EXPECT_TRUE(tutorial->IsActive());
  EXPECT_EQ(hand->anchoredPosition(), glm::vec2(120.0f, -340.0f));

  // The test never tells the tutorial to hide. It only starts and wins the game through the
  // controller, so the hand must go away in response to the win itself.
  scene.game->StartGame();
  scene.game->WinGame();
  EXPECT_FALSE(hand->gameObject().activeSelf());
  EXPECT_FALSE(tutorial->IsActive());
}

}  // namespace
