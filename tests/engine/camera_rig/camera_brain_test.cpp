// The brain's choice of camera and its blend, a camera's damping, and shake.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace {

using engine::CameraBrain;
using engine::VirtualCamera;

// Runs a brain and its virtual cameras in a real World and reads the outcome from the main
// camera's transform and lens. The fixture puts the lens and the brain on one object, with
// pointers that stay good as long as its World holds that object. Tests add virtual cameras,
// change a priority or a target, then run frames, because a change shows only once a frame has
// run. With the default step of 0.1 s, a one-second blend takes ten frames after the one that
// switches.
struct Rig {
  engine::World world;
  CameraBrain* brain = nullptr;
  engine::Camera* lens = nullptr;

  Rig() {
    world.log.SetEcho(false);
    engine::GameObject& main = world.CreateGameObject("Main Camera");
    main.SetTag("MainCamera");
    lens = &main.AddComponent<engine::Camera>();
    brain = &main.AddComponent<CameraBrain>();
    brain->updateMethod = engine::CameraUpdateMethod::LateUpdate;
  }
  // The order of calls counts: among cameras of equal priority, the one created first is filmed.
  VirtualCamera& Camera(glm::vec3 at, int priority, float fov = 60.0f) {
    engine::GameObject& go = world.CreateGameObject("Virtual");
    go.transform().SetPosition(at);
    VirtualCamera& camera = go.AddComponent<VirtualCamera>();
    camera.priority = priority;
    camera.lens.fieldOfView = fov;
    return camera;
  }
  void Run(int frames, double dt = 0.1) {
    for (int i = 0; i < frames; ++i) world.Frame(dt);
  }
  glm::vec3 Shown() const { return brain->transform().position(); }
};

TEST(CameraBrain, FilmsTheHighestPriorityAndTheFirstCreatedOfATie) {
  Rig rig;
  VirtualCamera& first = rig.Camera({1.0f, 0.0f, 0.0f}, 10);
  VirtualCamera& second = rig.Camera({2.0f, 0.0f, 0.0f}, 10);
  rig.Run(1);
  EXPECT_EQ(rig.brain->ActiveCamera(), &first) << "the first frame is a cut to the first of the tie";
  EXPECT_EQ(rig.Shown(), glm::vec3(1.0f, 0.0f, 0.0f));
  second.priority = 11;
  rig.Run(1);
  // The choice changes on the very frame that sees the new priority; a blend delays only the view,
  // not ActiveCamera.
  EXPECT_EQ(rig.brain->ActiveCamera(), &second);
  second.SetEnabled(false);
  rig.Run(1);
  EXPECT_EQ(rig.brain->ActiveCamera(), &first) << "a disabled camera is never filmed";
}

TEST(CameraBrain, BlendIsHalfWayAtHalfTheDurationAndEasesSymmetrically) {
  Rig rig;
  rig.brain->defaultBlend = 1.0f;
  rig.Camera({0.0f, 0.0f, 0.0f}, 10, 40.0f);
  VirtualCamera& to = rig.Camera({8.0f, 0.0f, 0.0f}, 1, 80.0f);
  // The first camera must already be on screen before the switch, so that the blend has a settled
  // view to leave from.
  rig.Run(2);
  to.priority = 20;
  rig.Run(1);  // the switch: still the old view
  EXPECT_TRUE(rig.brain->IsBlending());
  EXPECT_FLOAT_EQ(rig.Shown().x, 0.0f);

  std::array<float, 11> shown{};
  shown[0] = rig.Shown().x;
  // The switching frame stands at time 0, so ten more frames finish the blend. The fifth shows x =
  // 4, half of 8, and a field of view of (40 + 80) / 2 = 60.
  for (int tenth = 1; tenth <= 10; ++tenth) {
    rig.Run(1);
    shown[tenth] = rig.Shown().x;
    if (tenth == 5) {
      EXPECT_NEAR(shown[5], 4.0f, 1e-4f) << "half way at half the duration";
      EXPECT_NEAR(rig.lens->fieldOfView, 60.0f, 1e-3f) << "the lens blends with the pose";
    }
  }
  // A symmetric ease covers as much by tenth t as it has left at tenth 10 - t, so each pair adds
  // up to the full 8 units.
  for (int tenth = 1; tenth < 5; ++tenth)
    EXPECT_NEAR(shown[tenth] + shown[10 - tenth], 8.0f, 1e-4f)
        << "ease in-out is symmetric at tenth " << tenth;
  // A linear blend would stand at 8 * 0.1 = 0.8 here.
  EXPECT_LT(shown[1], 0.8f) << "eases in: slower than linear at the start";
  EXPECT_FALSE(rig.brain->IsBlending());
  EXPECT_EQ(rig.Shown(), glm::vec3(8.0f, 0.0f, 0.0f));
}

TEST(CameraBrain, AShortenedBlendStartsFromTheViewOnScreenWithoutAJump) {
  Rig rig;
  rig.brain->defaultBlend = 1.0f;
  VirtualCamera& a = rig.Camera({0.0f, 0.0f, 0.0f}, 10);
  VirtualCamera& b = rig.Camera({8.0f, 0.0f, 0.0f}, 1);
  rig.Run(1);
  b.priority = 20;
  // The first of these six frames is the switch itself, so the blend is five tenths along when it
  // is turned back.
  rig.Run(6);
  const float midway = rig.Shown().x;
  b.priority = 1;
  a.priority = 10;
  rig.Run(1);
  EXPECT_FLOAT_EQ(rig.Shown().x, midway) << "back towards the first camera from where the view stood";
  // A full second passes, enough for the return to finish even if it were not shortened.
  rig.Run(10);
  EXPECT_FLOAT_EQ(rig.Shown().x, 0.0f);
}

TEST(CameraBrain, ABlendRoundACommonTargetSwingsAroundItInsteadOfThroughIt) {
  Rig rig;
  rig.brain->defaultBlend = 1.0f;
  engine::GameObject& car = rig.world.CreateGameObject("Car");
  VirtualCamera& front = rig.Camera({0.0f, 0.0f, 0.0f}, 10);
  VirtualCamera& behind = rig.Camera({0.0f, 0.0f, 0.0f}, 1);
  for (VirtualCamera* camera : {&front, &behind}) camera->follow = camera->lookAt = &car;
  // The offsets lie on opposite sides of a car at the origin. Blending the positions in a straight
  // line would pass through the car, at distance 0 half way, where the swing must stay at 6.
  front.body.followOffset = {0.0f, 0.0f, 6.0f};
  behind.body.followOffset = {0.0f, 0.0f, -6.0f};
  rig.Run(1);
  behind.priority = 20;
  for (int i = 0; i < 11; ++i) {
    rig.Run(1);
    EXPECT_NEAR(glm::length(rig.Shown()), 6.0f, 1e-3f) << "keeps its distance from the car, frame " << i;
  }
}

TEST(VirtualCamera, DampingTrailsPerAxisTheSameWhateverTheStepAndConverges) {
  for (double dt : {0.02, 0.1}) {
    Rig rig;
    engine::GameObject& target = rig.world.CreateGameObject("Target");
    VirtualCamera& camera = rig.Camera({0.0f, 0.0f, 0.0f}, 10);
    camera.follow = &target;
    camera.body.followOffset = glm::vec3(0.0f);
    // Only y is damped; x has damping 0 and must reach its target within the step.
    camera.body.damping = {0.0f, 0.5f, 0.0f};
    rig.Run(1, dt);  // the first step places it
    target.transform().SetPosition({10.0f, 10.0f, 0.0f});
    // Both step sizes cover the same 0.5 s, as 25 frames or 5. Rounding matters because the
    // division may land just under a whole number, which a plain cast would cut down. One damping
    // time leaves a gap of 10 / e, about 3.68.
    rig.Run(static_cast<int>(std::lround(0.5 / dt)), dt);
    const glm::vec3 at = camera.transform().position();
    EXPECT_FLOAT_EQ(at.x, 10.0f) << "an undamped axis is rigid, step " << dt;
    EXPECT_NEAR(10.0f - at.y, 10.0f * std::exp(-1.0f), 1e-3f)
        << "a gap shrinks to 1/e in `damping` seconds, step " << dt;
    // After 5.5 s in all, 11 damping times, the gap is 10 * exp(-11), about 0.0002.
    rig.Run(static_cast<int>(std::lround(5.0 / dt)), dt);
    EXPECT_NEAR(camera.transform().position().y, 10.0f, 1e-3f) << "converges, step " << dt;
  }
}

TEST(CameraBrain, ShakeFadesToNothingOnRealTimeEvenWhenTheGameIsFrozen) {
  Rig rig;
  rig.Camera({0.0f, 1.0f, 0.0f}, 10);
  rig.Run(1);
  rig.world.time.SetTimeScale(0.0f);
  rig.brain->AddShake(0.5f, 1.0f);
  float largest = 0.0f;
  // Nine frames are 0.9 s of real time, inside the one-second shake; the two frames after the loop
  // carry it past the end.
  for (int i = 0; i < 9; ++i) {
    rig.Run(1);
    const float size = glm::length(rig.brain->ShakeOffset());
    largest = std::max(largest, size);
    // The bound is the length of an offset with two components of 0.5 each.
    EXPECT_LE(size, 0.5f * std::sqrt(2.0f)) << "frame " << i;
  }
  EXPECT_GT(largest, 0.0f) << "it shook";
  rig.Run(2);
  EXPECT_EQ(rig.brain->ShakeOffset(), glm::vec3(0.0f));
  // Exact equality: the offset must not build up in the pose from frame to frame.
  EXPECT_EQ(rig.Shown(), glm::vec3(0.0f, 1.0f, 0.0f)) << "back on the camera's own pose";
}

}  // namespace
