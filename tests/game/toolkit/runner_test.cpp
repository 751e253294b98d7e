// The runner controllers: a character run forward and steered sideways by a
// dragged finger, leaning into turns; and one moved by its animation, fed a
// steering value and straightened back to its heading.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/input/touch_input.h"
#include "game/toolkit/locomotion_runner_controller.h"
#include "game/toolkit/simple_runner_controller.h"

namespace {

// Drives the two runner controllers with a simulated finger and fixed frames, then checks
// position, lean, heading and steering value. The fixture owns the world, the runner and the
// finger's place; its methods change the touch input first and then run a frame, so that the
// controller sees each change. A test must touch before it drags, and each helper call uses up
// game time, which the expected values count in. Most speeds and limits not set by a test are the
// controllers' defaults.
constexpr double kFrame = 1.0 / 60.0;

// One runner on a world of its own, and a finger to drag it with.
template <class Controller>
struct Runner {
  engine::World world;
  Controller* runner = nullptr;
  // Kept between calls, so successive drags add up from the place where the finger went down.
  glm::vec2 finger{270.0f, 300.0f};

  Runner() {
    runner = &world.CreateGameObject("Runner").AddComponent<Controller>();
    world.Frame(kFrame);  // Start: listening from now on
  }
  engine::Transform& transform() { return runner->transform(); }
  // Runs a frame of its own so that the press is handled before the first move arrives.
  void Touch() {
    engine::TouchInputOf(world).PressDown(0, finger);
    world.Frame(kFrame);
  }
  // The distance is per frame: ten frames at 20 move the finger 200 pixels.
  void Drag(float dx, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      finger.x += dx;
      engine::TouchInputOf(world).Move(0, finger);
      world.Frame(kFrame);
    }
  }
  // The frame run here already counts as time without a finger.
  void Lift() {
    engine::TouchInputOf(world).Release(0, finger);
    world.Frame(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame; a quotient such as 14.9999 would otherwise be cut to
  // 14.
  void Wait(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.Frame(kFrame);
  }
};

TEST(SimpleRunnerController, MovesSidewaysByPixelsTimesSensitivityTimesFrameTime) {
  Runner<game::SimpleRunnerController> r;
  // Wide enough that the strip's edge never cuts the small steps below.
  r.runner->movementRange = 100.0f;
  r.runner->sensitivity = 0.5f;
  r.runner->movementSpeed = 0.0f;
  r.Touch();
  // 30 * 0.5 / 60 is 0.25 to the right. The next drag of -60 takes off 0.5 and ends at -0.25.
  r.Drag(30.0f);
  EXPECT_NEAR(r.transform().position().x, 30.0f * 0.5f * kFrame, 1e-6f);
  r.Drag(-60.0f);
  EXPECT_NEAR(r.transform().position().x, -30.0f * 0.5f * kFrame, 1e-6f);

  r.runner->clampMaxInput = true;
  r.runner->maxInputDistance = 10.0f;
  const float before = r.transform().position().x;
  r.Drag(200.0f);
  EXPECT_NEAR(r.transform().position().x - before, 10.0f * 0.5f * kFrame, 1e-6f)
      << "at most 10 pixels a frame";
}

TEST(SimpleRunnerController, StopsExactlyAtTheStripsEdgeAndItsLeanAtTheLimit) {
  Runner<game::SimpleRunnerController> r;
  r.runner->rotationMethod = game::RotationMethods::Rotate;
  r.runner->rotationSensitivity = 20000.0f;
  r.runner->sensitivity = 3.0f;
  r.Touch();
  // Records the extreme with its sign instead of the final angle, because the lean is eased back
  // in each frame.
  const auto drag = [&](float dx) {  // the lean furthest from 0 on the way
    float furthest = 0.0f;
    for (int i = 0; i < 60; ++i) {
      r.Drag(dx);
      if (std::abs(r.runner->currentRotationAngle) > std::abs(furthest))
        furthest = r.runner->currentRotationAngle;
    }
    return furthest;
  };
  // Held at the limit, less the frame's easing back at 1 degree per second.
  EXPECT_NEAR(drag(40.0f), 70.0f - kFrame, 1e-4f);
  // One drag of 40 pixels asks for 40 * 3 / 60 = 2 units, more than the strip allows, so the
  // position is set to the edge itself and can be compared exactly.
  EXPECT_EQ(r.transform().position().x, 1.0f) << "half of the range of 2";
  EXPECT_NEAR(drag(-40.0f), -70.0f + kFrame, 1e-4f);
  EXPECT_EQ(r.transform().position().x, -1.0f);
}

TEST(SimpleRunnerController, LeansAboutItsUpAxisAndEasesBackToStraightAtItsDeceleration) {
  Runner<game::SimpleRunnerController> r;
  r.runner->rotationMethod = game::RotationMethods::Rotate;
  r.runner->rotationDeceleration = 30.0f;
  r.runner->ChangeRotation(20.0f);
  r.world.Frame(kFrame);
  EXPECT_NEAR(glm::degrees(std::atan2(r.transform().forward().x, r.transform().forward().z)), 20.0f, 1e-3f);
  // The frame first turns the runner by the full 20 degrees and then eases the stored angle by
  // 0.5, so the two differ by one step.
  EXPECT_NEAR(r.runner->currentRotationAngle, 20.0f - 30.0f * kFrame, 1e-4f);
  r.Wait(1.0);
  EXPECT_EQ(r.runner->currentRotationAngle, 0.0f) << "and stays at 0, not beyond";
  EXPECT_NEAR(r.transform().forward().x, 0.0f, 1e-6f);
  // The limit is applied inside the call; no frame is needed to see it.
  r.runner->ChangeRotation(-500.0f);
  EXPECT_EQ(r.runner->currentRotationAngle, -70.0f);
}

TEST(SimpleRunnerController, PausedItStopsRunningForwardButStillSteers) {
  Runner<game::SimpleRunnerController> r;
  r.runner->movementSpeed = 3.0f;
  r.Wait(1.0);
  const float z = r.transform().position().z;
  EXPECT_GT(z, 2.9f) << "3 m/s";
  r.runner->Pause();
  r.Touch();
  // The sideways drag must show in x while z stays exactly the same.
  r.Drag(20.0f, 10);
  EXPECT_EQ(r.transform().position().z, z);
  EXPECT_GT(r.transform().position().x, 0.0f);
  r.runner->Continue();
  r.Wait(0.5);
  EXPECT_NEAR(r.transform().position().z, z + 1.5f, 1e-3f);
}

TEST(SimpleRunnerController, InSelfSpaceItRunsAndSteersAlongItsOwnAxes) {
  engine::World world;
  engine::GameObject& go = world.CreateGameObject("Runner");
  // Turned before the controller is added, which is why this test does not use the fixture.
  // Forward then points along +x and right along -z.
  go.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));  // facing +x
  auto& runner = go.AddComponent<game::SimpleRunnerController>();
  runner.movementSpace = game::MotionSpace::Self;
  EXPECT_NEAR(glm::distance(runner.Forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-6f);
  EXPECT_NEAR(glm::distance(runner.Right(), glm::vec3(0.0f, 0.0f, -1.0f)), 0.0f, 1e-6f);
  for (int i = 0; i < 60; ++i) world.Frame(kFrame);
  EXPECT_NEAR(go.transform().position().x, 2.0f, 0.05f);
}

TEST(LocomotionRunnerController, SteersByTheFingersDistanceFromWhereItTouched) {
  struct Case {
    float dx, steering;
  };
  // Straight is 0.5 and each pixel adds 0.005: 50 gives 0.75 and -25 gives 0.375. From 100 pixels
  // either way the value is held at 1 or 0.
  for (const Case c : {Case{50.0f, 0.75f}, Case{300.0f, 1.0f}, Case{-25.0f, 0.375f}, Case{-100.0f, 0.0f}}) {
    Runner<game::LocomotionRunnerController> r;
    r.Touch();
    EXPECT_TRUE(r.runner->isTouching());
    r.Drag(c.dx);
    EXPECT_FLOAT_EQ(r.runner->horizontalValue(), c.steering) << c.dx << " pixels";
  }
}

TEST(LocomotionRunnerController, WithoutAFingerTheSteeringReturnsToStraight) {
  Runner<game::LocomotionRunnerController> r;
  r.Touch();
  r.Drag(100.0f);
  r.Lift();
  EXPECT_FALSE(r.runner->isTouching());
  r.Wait(0.1);
  // Seven frames have passed since the finger left, one in Lift and six in Wait: 1 - 2 * 7 / 60 is
  // about 0.767.
  EXPECT_NEAR(r.runner->horizontalValue(), 1.0f - 2.0f * (0.1f + kFrame), 1e-4f) << "at 2 per second";
  r.Wait(0.5);
  EXPECT_EQ(r.runner->horizontalValue(), 0.5f);
}

TEST(LocomotionRunnerController, StraighteningCounterSteersThenEasesOutAndSnapsStraight) {
  Runner<game::LocomotionRunnerController> r;
  r.runner->straightenToInitialRotation = true;
  // Sets the heading by hand, in place of an animation turning the runner.
  const auto turn = [&](float degrees) {
    r.transform().SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
  };
  turn(30.0f);
  EXPECT_NEAR(r.runner->HeadingAngle(), 30.0f, 1e-3f) << "turned to the right";
  r.Wait(0.25);
  EXPECT_NEAR(r.runner->horizontalValue(), 0.25f, 1e-4f) << "towards 0 at 1 per second";
  // Inside the 10 degrees the value climbs back from 0.25 by 0.2 in 0.2 s, while the heading is
  // still left alone.
  turn(5.0f);
  r.Wait(0.2);
  EXPECT_NEAR(r.runner->horizontalValue(), 0.45f, 1e-4f) << "inside 10 degrees: back towards 0.5";
  EXPECT_NEAR(r.runner->HeadingAngle(), 5.0f, 1e-3f);
  // The last 0.05 takes three of these six frames; once the steering is straight, the remaining 5
  // degrees are removed at once.
  r.Wait(0.1);
  EXPECT_EQ(r.runner->horizontalValue(), 0.5f);
  EXPECT_NEAR(r.runner->HeadingAngle(), 0.0f, 1e-4f) << "snapped straight";
}

TEST(LocomotionRunnerController, HoldsTheHeadingAndTheStripWithinTheirLimits) {
  Runner<game::LocomotionRunnerController> r;
  r.runner->clampRotation = true;
  r.runner->clampHorizontalAlignment = true;
  // A strip of 4 reaches 2 to each side, so x goes from 3 to 2 while z is left as it was.
  r.runner->movementRange = 4.0f;
  r.transform().SetRotation(glm::angleAxis(glm::radians(-60.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
  r.transform().SetPosition({3.0f, 0.0f, 7.0f});
  r.world.Frame(kFrame);
  EXPECT_NEAR(r.runner->HeadingAngle(), -45.0f, 1e-3f);
  EXPECT_EQ(r.transform().position(), glm::vec3(2.0f, 0.0f, 7.0f));
}

}  // namespace
