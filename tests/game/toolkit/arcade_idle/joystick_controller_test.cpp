// The joystick: it appears where the finger goes down, keeps its knob within
// reach of the centre, freezes while a second finger is down and hides on
// release, raising its three events on the way.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/input/touch_input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_system.h"
#include "game/toolkit/arcade_idle/joystick_controller.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

// Feeds touches to the world's TouchInput, steps a frame and reads where the joystick put its
// centre and knob. Stick builds the canvas, both rectangles and the controller, and records the
// three joystick events by name in the order they arrive. Touches take effect in the next frame,
// so each check follows a Frame call. Positions are in pixels, while the rectangles are sized in
// canvas units.
constexpr double kFrame = 1.0 / 60.0;

struct Stick {
  engine::World world;
  // The members below are built from world and canvas in the order they are declared, so that
  // order must stay.
  engine::Canvas& canvas = ui_test::MakeCanvas(world);
  engine::RectTransform& center = ui_test::MakeRect(world, canvas, {0, 0}, {200, 200}, "Center");
  engine::RectTransform& knob = ui_test::MakeRect(world, canvas, {0, 0}, {100, 100}, "Knob");
  game::JoystickController& joystick =
      world.CreateGameObject("Joystick").AddComponent<game::JoystickController>();
  engine::TouchInput& touch = engine::TouchInputOf(world);
  std::vector<std::string> events;

  Stick() {
    joystick.center = center;
    joystick.knob = knob;
    joystick.OnJoystickStart.Add([this] { events.push_back("start"); });
    joystick.OnJoystickUpdate.Add([this](glm::vec2) { events.push_back("update"); });
    joystick.OnJoystickEnd.Add([this] { events.push_back("end"); });
    engine::CanvasSystemOf(world).Layout(engine::ScreenOf(world).size());
    world.Frame(kFrame);
  }
  // The centre is 200 canvas units wide; the scale factor turns that into the pixels the touch
  // positions use.
  float widthPixels() const { return 200.0f * canvas.scaleFactor(); }
  glm::vec2 knobAt() const { return glm::vec2(knob.transform().position()); }
};

TEST(JoystickController, AppearsUnderTheThumbAndKeepsTheKnobWithinOneWidth) {
  Stick s;
  EXPECT_FALSE(s.center.gameObject().activeSelf()) << "hidden until a finger goes down";

  const glm::vec2 down{200.0f, 300.0f};
  s.touch.PressDown(0, down);
  s.world.Frame(kFrame);
  EXPECT_TRUE(s.center.gameObject().activeSelf());
  EXPECT_EQ(glm::vec2(s.center.transform().position()), down);

  const float width = s.widthPixels();
  // The finger goes three widths to the right. At a width of 200 pixels it would be at x = 800 and
  // the knob held at 400.
  s.touch.Move(0, down + glm::vec2(3.0f * width, 0.0f));
  s.world.Frame(kFrame);
  EXPECT_NEAR(s.knobAt().x, down.x + width, 1e-3f) << "one width out, in the finger's direction";
  EXPECT_NEAR(s.knobAt().y, down.y, 1e-3f);
  EXPECT_NEAR(s.joystick.Magnitude(), width, 1e-3f);
  EXPECT_NEAR(s.joystick.Direction().x, 1.0f, 1e-5f);

  s.touch.Release(0, down);
  s.world.Frame(kFrame);
  EXPECT_FALSE(s.knob.gameObject().activeSelf());
  EXPECT_EQ(s.joystick.joystickVector, glm::vec2(0.0f));
  EXPECT_EQ(s.joystick.Direction(), glm::vec3(0.0f)) << "no direction without a drag";
  // A start, at least one update and an end; the exact number of updates is left open.
  ASSERT_GE(s.events.size(), 3u);
  EXPECT_EQ(s.events.front(), "start");
  EXPECT_EQ(s.events.back(), "end");
}

TEST(JoystickController, ASecondFingerFreezesTheKnobUntilItLifts) {
  Stick s;
  const glm::vec2 down{200.0f, 300.0f};
  s.touch.PressDown(0, down);
  // Press and drag fall within the same frame, and the knob's place after it is the reference for
  // the freeze.
  s.touch.Move(0, down + glm::vec2(10.0f, 0.0f));
  s.world.Frame(kFrame);
  const glm::vec2 held = s.knobAt();

  s.touch.PressDown(1, {400.0f, 600.0f});
  // The first finger keeps moving while the second is down. Its new position is not lost: the last
  // check finds the knob there without another Move.
  s.touch.Move(0, down + glm::vec2(0.0f, 40.0f));
  s.world.Frame(kFrame);
  EXPECT_EQ(s.knobAt(), held) << "two fingers down: the knob stays";
  EXPECT_EQ(glm::vec2(s.center.transform().position()), down)
      << "and the second finger does not move the stick";

  s.touch.Release(1, {400.0f, 600.0f});
  s.world.Frame(kFrame);
  EXPECT_NEAR(s.knobAt().y, down.y + 40.0f, 1e-3f) << "one finger again: it follows";
}

}  // namespace
