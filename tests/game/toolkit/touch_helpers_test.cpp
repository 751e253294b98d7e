// The touch helpers: switches by finger count and screen half, and captions
// sliding in from and out to the screen's edges.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/input/touch_input.h"
#include "engine/ui/canvas.h"
#include "game/core/remote_parameters.h"
#include "game/toolkit/text_swipe_controller.h"
#include "game/toolkit/touch_switcher.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A switcher of each kind, each toggling a lamp of its own; the screen is 540 wide, its middle x = 270.
struct SwitchBoard {
  engine::World world;
  game::TouchSwitcher* switcher = nullptr;
  std::vector<engine::GameObject*> lamps;

  explicit SwitchBoard(bool enabled = true) {
    world.CreateGameObject("Game").AddComponent<game::RemoteParameters>().touchSwitchersEnabled = enabled;
    switcher = &world.CreateGameObject("Switches").AddComponent<game::TouchSwitcher>();
    for (int count : {1, 2})
      for (game::ScreenAreas area :
           {game::ScreenAreas::All, game::ScreenAreas::Right, game::ScreenAreas::Left}) {
        lamps.push_back(&world.CreateGameObject("Lamp"));
        switcher->switchers.push_back({count, engine::Ref<engine::GameObject>(lamps.back()), area});
      }
    world.Frame(kFrame);  // Start: listening from now on
  }
  void Press(int index, float x) {
    engine::TouchInputOf(world).PressDown(index, {x, 400.0f});
    world.Frame(kFrame);
  }
  // Which lamps are off now, in the order 1 All, 1 Right, 1 Left, 2 All, 2 Right, 2 Left.
  std::vector<bool> Flipped() const {
    std::vector<bool> off;
    for (const engine::GameObject* lamp : lamps) off.push_back(!lamp->activeSelf());
    return off;
  }
};

TEST(TouchSwitcher, FlipsTheSwitchersWhoseFingerCountAndHalfMatchWhenAFingerGoesDown) {
  struct Case {
    const char* what;
    std::vector<float> fingers;  // x of each finger, pressed in turn
    std::vector<bool> flipped;
  };
  const Case cases[] = {
      {"one finger on the right", {400.0f}, {true, true, false, false, false, false}},
      {"one finger on the left", {100.0f}, {true, false, true, false, false, false}},
      {"one finger on the middle counts for both halves", {270.0f}, {true, true, true, false, false, false}},
      // The first finger flips the one-finger switchers; the second, with one on each side, only "All".
      {"a finger on each half", {100.0f, 400.0f}, {true, false, true, true, false, false}},
      {"two fingers on the right", {300.0f, 500.0f}, {true, true, false, true, true, false}},
  };
  for (const Case& c : cases) {
    SwitchBoard board;
    for (std::size_t i = 0; i < c.fingers.size(); ++i) board.Press(static_cast<int>(i), c.fingers[i]);
    EXPECT_EQ(board.Flipped(), c.flipped) << c.what;
  }
}

TEST(TouchSwitcher, FlipsBackOnTheNextTouchAndDoesNothingWhenSwitchersAreTurnedOff) {
  SwitchBoard board;
  board.Press(0, 400.0f);
  engine::TouchInputOf(board.world).Release(0, {400.0f, 400.0f});
  board.world.Frame(kFrame);
  board.Press(0, 400.0f);
  EXPECT_EQ(board.Flipped(), std::vector<bool>(6, false)) << "two touches switch the lamps back on";

  SwitchBoard off(false);
  off.Press(0, 400.0f);
  off.Press(1, 450.0f);
  EXPECT_EQ(off.Flipped(), std::vector<bool>(6, false));
  EXPECT_EQ(off.world.FindAll<game::TouchSwitcher>().size(), 0u) << "the switcher removed itself";
}

// A caption at (x, y) on a 1080 x 1920 canvas (the portrait screen of 540 x 960 pixels).
struct Caption {
  engine::World world;
  game::TextSwipeController* swipe = nullptr;

  explicit Caption(glm::vec2 at) {
    engine::GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& text = world.CreateGameObject("Caption", &canvas);
    engine::EnsureRectTransform(text).SetAnchoredPosition(at);
    swipe = &text.AddComponent<game::TextSwipeController>();
    swipe->swipeSpeed = 2.0f;  // half a second
  }
  glm::vec2 position() const { return swipe->GetComponent<engine::RectTransform>()->anchoredPosition(); }
  void Play(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.Frame(kFrame);
  }
};

TEST(TextSwipeController, StartsAndEndsBeyondTheEdgeItsDirectionNames) {
  struct Case {
    bool in;
    game::SwipeDirections direction;
    glm::vec2 start, end;
  };
  const glm::vec2 home{30.0f, -40.0f};
  const Case cases[] = {
      {true, game::SwipeDirections::Left, {550.0f, -40.0f}, home},
      {true, game::SwipeDirections::Right, {-550.0f, -40.0f}, home},
      {true, game::SwipeDirections::Up, {30.0f, -970.0f}, home},
      {true, game::SwipeDirections::Down, {30.0f, 970.0f}, home},
      {false, game::SwipeDirections::Left, home, {-550.0f, -40.0f}},
      {false, game::SwipeDirections::Right, home, {550.0f, -40.0f}},
  };
  for (const Case& c : cases) {
    Caption caption(home);
    caption.swipe->swipeIn = c.in;
    caption.swipe->swipdeDirection = c.direction;
    caption.swipe->Swipe();
    EXPECT_EQ(caption.position(), c.start) << "in " << c.in << " direction " << static_cast<int>(c.direction);
    caption.Play(0.25);
    if (c.in) {
      caption.Play(0.3);
      EXPECT_EQ(caption.position(), c.end);
    } else {
      EXPECT_NE(caption.position(), c.start) << "on its way";
    }
  }
}

TEST(TextSwipeController, SwipingOutUpwardsEndsPastTheTopThenHidesAndComesHome) {
  Caption caption({0.0f, 0.0f});
  caption.swipe->swipeIn = false;
  caption.swipe->swipdeDirection = game::SwipeDirections::Up;
  caption.swipe->Swipe();
  caption.Play(29 * kFrame);  // a frame before the end of half a second
  EXPECT_NEAR(caption.position().y, 970.0f, 2.0f)
      << "half the canvas's height and the offset above the centre";
  EXPECT_EQ(caption.position().x, 0.0f);
  caption.Play(2 * kFrame);
  EXPECT_FALSE(caption.swipe->gameObject().activeSelf()) << "hidden once it is out";
  EXPECT_EQ(caption.position(), glm::vec2(0.0f)) << "back home for the next swipe in";
}

}  // namespace
