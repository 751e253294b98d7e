// The curtains: closed when the scene starts, open a moment later, and
// animated transitions that report when they are done.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/ui/curtain_controller.h"
#include "game/ui/ui_manager.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

// Drives two edge panels through a CurtainController and reads their widths after a set stretch of
// simulated time. CurtainScene builds the canvas, manager, controller and panels, and no frame
// runs until a test asks for one. The tests then step whole frames and compare widths and callback
// counts just before and just after a deadline. Callbacks capture locals by reference, so those
// locals must outlive the frames that may call them.
constexpr double kFrame = 1.0 / 60.0;

// A 1080-unit canvas with its manager and two edge-anchored panels.
struct CurtainScene {
  engine::World world;
  game::CurtainController* curtains = nullptr;
  engine::RectTransform* left = nullptr;
  engine::RectTransform* right = nullptr;

  CurtainScene() {
    engine::Canvas& canvas = ui_test::MakeCanvas(world);
    canvas.gameObject().AddComponent<game::UIManager>();
    engine::GameObject& go = world.CreateGameObject("Curtains", &canvas.gameObject());
    curtains = &go.AddComponent<game::CurtainController>();
    left = &Panel(canvas, 0.0f);
    right = &Panel(canvas, 1.0f);
    curtains->leftCurtain = left;
    curtains->rightCurtain = right;
  }
  engine::RectTransform& Panel(engine::Canvas& canvas, float edge) {
    // The panel starts with zero size, so a later width of 540 can only come from the controller.
    engine::Image& image = ui_test::MakeImage(world, canvas, {0, 0}, {0, 0}, edge == 0.0f ? "Left" : "Right");
    auto& rect = *image.GetComponent<engine::RectTransform>();
    // Both x anchors sit on one edge, so sizeDelta.x is the panel's whole width, and the pivot on
    // that edge makes it grow towards the middle.
    rect.anchorMin = {edge, 0.0f};
    rect.anchorMax = {edge, 1.0f};
    rect.pivot = {edge, 0.5f};
    return rect;
  }
  void Seconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.35 s gives 21 frames even if the product falls
    // just under 21, where a plain cast would drop one.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) world.Frame(kFrame);
  }
  float LeftWidth() const { return left->sizeDelta.x; }
  float RightWidth() const { return right->sizeDelta.x; }
};

TEST(CurtainController, WalkthroughOfTheSceneStartBehindClosedCurtains) {
  CurtainScene scene;
  scene.world.Frame(kFrame);
  EXPECT_FLOAT_EQ(scene.LeftWidth(), 540.0f) << "half of the 1080-unit canvas";
  EXPECT_FLOAT_EQ(scene.RightWidth(), 540.0f);
  EXPECT_FALSE(scene.curtains->CurtainsOpened());

  scene.Seconds(0.2);
  EXPECT_FLOAT_EQ(scene.LeftWidth(), 540.0f) << "still closed before 0.25 s";
  // 1 + 12 + 21 = 34 frames, about 0.57 s, which lies between the start of the opening at 0.25 s
  // and its end at 0.75 s.
  scene.Seconds(0.35);
  EXPECT_GT(scene.LeftWidth(), 0.0f) << "opening";
  EXPECT_LT(scene.LeftWidth(), 540.0f);
  EXPECT_TRUE(scene.curtains->CurtainsOpened()) << "an open under way already counts";
  scene.Seconds(0.3);
  EXPECT_FLOAT_EQ(scene.LeftWidth(), 0.0f) << "open by 0.75 s";
  EXPECT_FLOAT_EQ(scene.RightWidth(), 0.0f);
  EXPECT_TRUE(scene.left->gameObject().activeSelf()) << "the panels stay active at width 0";
}

TEST(CurtainController, TransitionsCallBackWhenDoneAndAtOnceWhenAlreadyThere) {
  CurtainScene scene;
  scene.Seconds(1.0);  // opened by the start-up
  int closed = 0;
  scene.curtains->CloseCurtain([&] { ++closed; });
  EXPECT_EQ(closed, 0);
  scene.Seconds(0.45);
  EXPECT_EQ(closed, 0);
  scene.Seconds(0.1);
  EXPECT_EQ(closed, 1) << "after curtainAnimDuration";
  EXPECT_FLOAT_EQ(scene.LeftWidth(), 540.0f);

  scene.curtains->CloseCurtain([&] { ++closed; });
  EXPECT_EQ(closed, 2) << "already closed: the callback runs at once";
  EXPECT_FLOAT_EQ(scene.LeftWidth(), 540.0f) << "and nothing moves";

  int opened = 0;
  scene.curtains->OpenCurtain([&] { ++opened; }, 1.0f);
  // 87 frames stop just short of 1.5 s and the next 6 pass it, so the callback is pinned to a
  // window of 0.1 s.
  scene.Seconds(1.45);
  EXPECT_EQ(opened, 0);
  EXPECT_GT(scene.RightWidth(), 0.0f);
  scene.Seconds(0.1);
  EXPECT_EQ(opened, 1) << "the delay and the duration: 1.5 s";
  EXPECT_FLOAT_EQ(scene.RightWidth(), 0.0f);
}

TEST(CurtainController, ACloseDuringAnOpenStillReportsTheOpen) {
  CurtainScene scene;
  scene.Seconds(1.0);
  scene.curtains->CloseCurtainDirectly();
  int opened = 0;
  int closed = 0;
  scene.curtains->OpenCurtain([&] { ++opened; }, 0.0f);
  scene.Seconds(0.2);
  // No frame runs between this call and the check, so the interrupted open must report from inside
  // CloseCurtain.
  scene.curtains->CloseCurtain([&] { ++closed; });
  EXPECT_EQ(opened, 1);
  // Long enough for the interrupted open to have finished too, so a leftover opening animation
  // would show up in the final width.
  scene.Seconds(0.6);
  EXPECT_EQ(closed, 1);
  EXPECT_FLOAT_EQ(scene.LeftWidth(), 540.0f) << "the close alone drives the panels";
}

}  // namespace
