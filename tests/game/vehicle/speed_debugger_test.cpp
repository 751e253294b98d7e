// SpeedDebugger: the measured speed and its label on the debug overlay.
#include <gtest/gtest.h>

#include "game/vehicle/speed_debugger.h"
#include "tests/engine/render/render_test_support.h"

namespace {

// Moves an object by hand between frames and reads back the speed derived from the change of
// position, then renders the label and counts its white pixels. The first frame has no earlier
// movement to measure and reads 0; a step of 0.5 units in 1/60 s then gives 0.5 x 60 = 30.
TEST(SpeedDebugger, MeasuresWorldUnitsPerSecondOverTheLastFrame) {
  engine::World world;
  auto& debugger = world.CreateGameObject("Car").AddComponent<game::SpeedDebugger>();
  world.Frame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(debugger.speed(), 0.0f);
  debugger.transform().SetPosition({0.0f, 0.0f, 0.5f});
  world.Frame(1.0 / 60.0);
  EXPECT_NEAR(debugger.speed(), 30.0f, 1e-3f);
}

using SpeedDebuggerLabel = render_test::Offscreen;

bool IsWhite(glm::vec3 c) {
  return glm::all(glm::greaterThan(c, glm::vec3(0.85f)));
}

TEST_F(SpeedDebuggerLabel, HangsBelowAndRightOfTheObjectsScreenPoint) {
  render_test::MakeCamera(world, {0, 0, -10});
  auto& debugger = world.CreateGameObject("Car").AddComponent<game::SpeedDebugger>();
  const render_test::Image frame = Frame("speed_label");
  // The object is in the middle of the picture: (54, 96) with y up.
  int whiteBelowRight = 0, whiteElsewhere = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // White is every channel above 0.85, so the label's dimmer edge pixels are not counted on
      // either side.
      if (!IsWhite(frame.At(x, y))) continue;
      (x >= 54 && y <= 96 && y > 96 - 30 ? whiteBelowRight : whiteElsewhere) += 1;
    }
  EXPECT_GT(whiteBelowRight, 20) << "\"0.00\" in white, 20 pixels high";
  EXPECT_EQ(whiteElsewhere, 0);
  EXPECT_FLOAT_EQ(debugger.speed(), 0.0f);
}

}  // namespace
