// Touch on the canvas: what is a touch target (buttons and explicit raycast
// targets, inside their masks, under groups that block raycasts), what lies
// on top, and how a finger of the touch layer presses and clicks a button.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/data/codecs.h"
#include "engine/input/touch_input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::Button;
using engine::Canvas;
using engine::TouchInput;
using engine::World;
using ui_test::MakeButton;
using ui_test::MakeCanvas;
using ui_test::MakeImage;
using ui_test::Pixels;

// Counts the calls a button's onClick makes to it.
class ClickCounter final : public engine::Component {
 public:
  int clicks = 0;
  void Count() { ++clicks; }
  // Registers the method under the name that AddCall is given, which is how onClick reaches it.
  void Reflect(engine::Reflector& r) override { r.Method("Count", &ClickCounter::Count); }
};

// The tests run a frame after a touch event before they look at the button, since a press or a
// release takes effect on it during the frame.
void Frame(World& world) {
  world.Frame(1.0 / 60.0);
}

TEST(CanvasTouch, WalkthroughOfAFingerThatTapsAButton) {
  World world;
  Canvas& canvas = MakeCanvas(world);
  Button& button = MakeButton(world, canvas, {0.0f, 0.0f}, {300.0f, 120.0f});
  ClickCounter& counter = world.CreateGameObject("Listener").AddComponent<ClickCounter>();
  // Stops the test if the name does not resolve, as the later count of calls would mean nothing
  // then.
  ASSERT_TRUE(button.onClick.AddCall(counter, "Count"));
  int clicked = 0;
  button.OnClicked.Add([&clicked] { ++clicked; });
  TouchInput& touch = engine::TouchInputOf(world);

  // The finger goes down on the button: the touch layer sees it over UI, the button is held.
  touch.PressDown(0, Pixels({20.0f, 10.0f}));
  Frame(world);
  // The finger is looked up after the frame and used without a null check, so it must still be
  // known while it is held down.
  EXPECT_TRUE(touch.FindFinger(0)->startedOverTouchTarget);
  EXPECT_TRUE(button.isPressed());
  EXPECT_EQ(clicked, 0) << "a press alone is no click";

  // Lifted on the button: onClick's calls run, then OnClicked, once each.
  touch.Release(0, Pixels({30.0f, 10.0f}));
  Frame(world);
  EXPECT_FALSE(button.isPressed());
  // The finger was lifted ten units from where it went down, still on the 300-unit button, and
  // that counts as one click.
  EXPECT_EQ(counter.clicks, 1);
  EXPECT_EQ(clicked, 1);
}

TEST(CanvasTouch, OnlyButtonsAndExplicitRaycastTargetsTakeTouches) {
  struct Case {
    const char* what;
    std::function<void(World&, Canvas&)> build;  // puts something over the canvas centre
    bool over;
  };
  const Case cases[] = {
      {"nothing", [](World&, Canvas&) {}, false},
      {"a decorative image",
       [](World& w, Canvas& c) {
         // An image takes no touches until raycastTarget is set, so decoration does not get in the
         // way of what lies below it.
         MakeImage(w, c, {0, 0}, {200, 200});
       },
       false},
      {"an image marked as a raycast target",
       [](World& w, Canvas& c) {
         MakeImage(w, c, {0, 0}, {200, 200}).raycastTarget = true;
       },
       true},
      {"a button",
       [](World& w, Canvas& c) {
         MakeButton(w, c, {0, 0}, {200, 200});
       },
       true},
      {"a button beside the point",
       [](World& w, Canvas& c) {
         // Centred at 150 and 200 wide, the button spans 50 to 250 and misses the probe at 0.
         MakeButton(w, c, {150, 0}, {200, 200});
       },
       false},
      {"a button that is not interactable",
       [](World& w, Canvas& c) {
         // Such a button cannot be pressed but still takes the touch, so the finger counts as
         // being over the UI.
         MakeButton(w, c, {0, 0}, {200, 200}).interactable = false;
       },
       true},
      {"a disabled button component",
       [](World& w, Canvas& c) {
         // The object and its image stay active; without the enabled button the image is mere
         // decoration again.
         MakeButton(w, c, {0, 0}, {200, 200}).SetEnabled(false);
       },
       false},
      {"a button on an inactive object",
       [](World& w, Canvas& c) {
         MakeButton(w, c, {0, 0}, {200, 200}).gameObject().SetActive(false);
       },
       false},
      {"a button under a group that lets touches through",
       [](World& w, Canvas& c) {
         engine::RectTransform& group = ui_test::MakeRect(w, c, {0, 0}, {400, 400}, "Group");
         // The flag sits on the parent, so this also checks that a group's setting reaches the
         // elements below it.
         group.gameObject().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
         MakeButton(w, group, {0, 0}, {200, 200});
       },
       false},
      {"a button masked away",
       [](World& w, Canvas& c) {
         // The window covers heights 200 to 400, while the button inside it ends up around 0,
         // spanning -100 to 100, so no part of it is within the mask.
         engine::RectTransform& window = ui_test::MakeRect(w, c, {0, 300}, {400, 200}, "Window");
         window.gameObject().AddComponent<engine::Mask>();
         MakeButton(w, window, {0, -300}, {200, 200});  // drawn over the centre, clipped by the window
       },
       false},
      {"a long button turned upright",
       [](World& w, Canvas& c) {
         // Lying flat, the button covers heights 140 to 180 and misses the centre. Turned by 90
         // degrees it covers -40 to 360 and is hit, so the test has to follow the rotation and not
         // the unrotated rectangle.
         Button& b = MakeButton(w, c, {0, 160}, {400, 40});
         b.transform().SetLocalEulerAngles({0, 0, 90});
       },
       true},
  };
  for (const Case& c : cases) {
    World world;
    Canvas& canvas = MakeCanvas(world);
    c.build(world, canvas);
    // No frame has run in this world, so the query cannot count on an earlier layout.
    EXPECT_EQ(engine::CanvasSystemOf(world).IsOverTouchTarget(Pixels({0.0f, 0.0f})), c.over) << c.what;
    EXPECT_EQ(engine::TouchInputOf(world).isOverTouchTarget(Pixels({0.0f, 0.0f})), c.over)
        << c.what << ": the touch layer asks the canvas";
  }
}

TEST(CanvasTouch, WhatIsDrawnOnTopTakesTheTouch) {
  World world;
  Canvas& back = MakeCanvas(world, "Back");
  Button& below = MakeButton(world, back, {0, 0}, {300, 300}, "Below");
  Button& above = MakeButton(world, back, {0, 0}, {200, 200}, "Above");  // a later sibling draws over
  engine::CanvasSystem& system = engine::CanvasSystemOf(world);
  EXPECT_EQ(system.Raycast(Pixels({0, 0})).button, &above);
  // At 120 the point is outside the upper button, which ends at 100, but inside the lower one,
  // which ends at 150.
  EXPECT_EQ(system.Raycast(Pixels({120, 0})).button, &below) << "outside the top one";

  Canvas& front = MakeCanvas(world, "Front");
  engine::Image& cover = MakeImage(world, front, {0, 0}, {100, 100}, "Cover");
  cover.raycastTarget = true;
  EXPECT_EQ(system.Raycast(Pixels({0, 0})).target, &cover) << "a canvas made later draws above";
  // The result names the topmost target even when no button belongs to it, and the search does not
  // go on to the button on the canvas behind.
  EXPECT_EQ(system.Raycast(Pixels({0, 0})).button, nullptr) << "a raycast target hides the button under it";
  // Back keeps its default order. No frame runs before the next raycast, so the new order has to
  // count at once.
  front.sortingOrder = -1;
  EXPECT_EQ(system.Raycast(Pixels({0, 0})).button, &above) << "a lower sorting order draws below";
}

TEST(CanvasTouch, AButtonClicksOnlyWhenTheFingerLeavesItWhereItPressed) {
  struct Case {
    const char* what;
    std::function<void(World&, Button&)> prepare;
    std::vector<glm::vec2> moves;  // canvas units, one frame each
    glm::vec2 release;
    bool pressed;  // held after the first frame
    int clicks;
    // Defaults to 0, so cases in which the button can be pressed leave it out.
    int refusals = 0;  // OnRefused: the finger went down on a button that could not press
  };
  // The button reaches 200 units to either side and 80 up and down. A slide to 60 stays on it and
  // clicks, a lift at 300 is beside it, and a drag to a height of 400 loses the click even though
  // the finger is lifted back at the centre.
  const Case cases[] = {
      {"a tap", nullptr, {}, {0, 0}, true, 1},
      {"a small slide on the button", nullptr, {{40, 0}}, {60, 0}, true, 1},
      {"dragged far and back", nullptr, {{0, 400}}, {0, 0}, true, 0},
      {"lifted beside the button", nullptr, {}, {300, 0}, true, 0},
      {"a button that is not interactable",
       [](World&, Button& b) { b.interactable = false; },
       {},
       {0, 0},
       false,
       0,
       1},
      {"under a group that is not interactable",
       [](World&, Button& b) { b.gameObject().AddComponent<engine::CanvasGroup>().interactable = false; },
       {},
       {0, 0},
       false,
       0,
       1},
      {"pressed through its label",
       [](World& w, Button& b) {
         // The label is the topmost target, but as a child of the button it passes the press on to
         // it, unlike a cover on another canvas.
         MakeImage(w, b, {0, 0}, {100, 40}, "Label").raycastTarget = true;
       },
       {},
       {0, 0},
       true,
       1},
  };
  for (const Case& c : cases) {
    World world;
    Canvas& canvas = MakeCanvas(world);
    Button& button = MakeButton(world, canvas, {0, 0}, {400, 160});
    // Cases without preparation hold an empty function, and calling one would throw.
    if (c.prepare) c.prepare(world, button);
    int clicks = 0;
    int refusals = 0;
    button.OnClicked.Add([&clicks] { ++clicks; });
    button.OnRefused.Add([&refusals] { ++refusals; });
    TouchInput& touch = engine::TouchInputOf(world);
    // The same finger number has to be used for the press, the moves and the release, as it is
    // what ties them into one touch.
    touch.PressDown(7, Pixels({0, 0}));
    Frame(world);
    EXPECT_EQ(button.isPressed(), c.pressed) << c.what;
    for (glm::vec2 move : c.moves) {
      touch.Move(7, Pixels(move));
      // A frame after each move lets the button see the positions along the way, not just the
      // place where the finger is lifted.
      Frame(world);
    }
    touch.Release(7, Pixels(c.release));
    Frame(world);
    EXPECT_EQ(clicks, c.clicks) << c.what;
    EXPECT_EQ(refusals, c.refusals) << c.what;
    // Checked in every case: once the finger is up, the button must not stay held, whether it
    // clicked, refused or lost the click.
    EXPECT_FALSE(button.isPressed()) << c.what;
  }
}

}  // namespace
