// The motion and timing helpers: swings and followers, the pop-in, calls
// spread over game time, and removal by build kind.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/app_settings.h"
#include "engine/core/world.h"
#include "engine/data/codecs.h"
#include "game/game_types.h"
#include "game/toolkit/animator_move_sync.h"
#include "game/toolkit/delayed_call.h"
#include "game/toolkit/destroy_by_build.h"
#include "game/toolkit/multi_command_per_frame.h"
#include "game/toolkit/rotate_around.h"
#include "game/toolkit/scale_up_effect.h"
#include "game/toolkit/scene_loader.h"
#include "game/toolkit/target_follower.h"

namespace {

// Steps small worlds through frames of a chosen length and checks what the motion and timing
// components have done by then. Each test builds its own world, sets the components' fields before
// the frames that use them, and then reads transforms, counters or lookups by name. With fixed
// steps the results are repeatable, and tolerances can be given in steps. Game time is the shared
// thread: several tests freeze it, or let one long frame through, to show which clock a component
// follows.
constexpr double kFrame = 1.0 / 60.0;

void Frames(engine::World& world, int n, double dt = kFrame) {
  for (int i = 0; i < n; ++i) world.Frame(dt);
}

// From 30 to 180 is 150 degrees, which takes 1.5 s or 90 frames at 100 degrees per second.
TEST(RotateAround, WithLimitsItSwingsBetweenThemAtItsSpeedAndClampsAFirstLimitBelowZero) {
  engine::World world;
  auto& swing = world.CreateGameObject("Gate").AddComponent<game::RotateAround>();
  swing.useLimits = true;  // (30, 180) at 100 degrees per second
  world.Frame(kFrame);     // Start puts it at the first limit, then the first step
  Frames(world, 89);       // 1.5 s in all
  // One step is about 1.67 degrees, and the turning point may fall inside a frame, so the angle
  // may be one step off. After the way back, two steps are allowed.
  EXPECT_NEAR(swing.angle(), 180.0f, 100.0f * kFrame);
  Frames(world, 90);
  EXPECT_NEAR(swing.angle(), 30.0f, 2 * 100.0f * kFrame) << "and back in another 1.5 s";

  engine::World other;
  auto& low = other.CreateGameObject("Low").AddComponent<game::RotateAround>();
  low.useLimits = true;
  low.limits = {-10.0f, -20.0f};
  // At speed 0 the angle stays where the start put it, so the check sees the clamped limit and no
  // motion.
  low.speed = 0.0f;
  other.Frame(kFrame);
  EXPECT_EQ(low.limits, glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(low.angle(), 0.0f);
}

TEST(RotateAround, WithoutLimitsItTurnsAboutItsPivot) {
  engine::World world;
  engine::GameObject& centre = world.CreateGameObject("Centre");
  auto& arm = world.CreateGameObject("Arm").AddComponent<game::RotateAround>();
  arm.transform().SetPosition({2.0f, 0.0f, 0.0f});
  arm.pivot = engine::Ref<engine::GameObject>(&centre);
  arm.axis = {0.0f, 1.0f, 0.0f};
  arm.space = game::MotionSpace::World;
  // Sixty frames at this speed make 90 degrees, which carries the arm from +x to -z at its
  // distance of 2.
  arm.speed = 90.0f;
  Frames(world, 60);
  EXPECT_NEAR(arm.transform().position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(arm.transform().position().z, -2.0f, 1e-3f) << "a quarter turn about +y";
}

TEST(TargetFollower, FollowingOnlyYKeepsItsOwnXAndZAndItsHeightDifference) {
  engine::World world;
  engine::GameObject& target = world.CreateGameObject("Target");
  target.transform().SetPosition({0.0f, 1.0f, 0.0f});
  engine::GameObject& follower = world.CreateGameObject("Follower");
  follower.transform().SetPosition({3.0f, 4.0f, -2.0f});
  auto& follow = follower.AddComponent<game::TargetFollower>();
  follow.target = engine::Ref<engine::GameObject>(&target);
  // Has to come before the target moves: the height difference taken here is 4 - 1 = 3, which
  // later gives 6 + 3 = 9. Taken after the move it would be 4 - 6 = -2.
  follow.Awake();  // the offset, now that the target is set
  follow.followPosition = follow.preserveOffset = true;
  follow.followPosX = follow.followPosZ = false;
  // Moves on x and z as well, so that an axis meant to be left alone would show.
  target.transform().SetPosition({10.0f, 6.0f, 10.0f});
  world.Frame(kFrame);
  EXPECT_EQ(follower.transform().position(), glm::vec3(3.0f, 9.0f, -2.0f));
}

TEST(ScaleUpEffect, PopsToItsOwnScaleOnEveryEnablingAlsoAfterAnInterruptedPop) {
  engine::World world;
  engine::GameObject& go = world.CreateGameObject("Pop");
  // Switched off before the effect is added, so the first enabling comes after the scale of 2 is
  // in place.
  go.SetActive(false);
  go.transform().SetLocalScale(glm::vec3(2.0f));
  go.AddComponent<game::ScaleUpEffect>();
  go.SetActive(true);
  EXPECT_EQ(go.transform().localScale(), glm::vec3(0.0f));
  Frames(world, 12);  // a fifth of a second: midway
  EXPECT_GT(go.transform().localScale().x, 0.1f);
  // Switching off midway must put the full scale back. Otherwise the next enabling could take the
  // half-grown scale for the object's own and pop to that.
  go.SetActive(false);
  EXPECT_EQ(go.transform().localScale(), glm::vec3(2.0f));
  go.SetActive(true);
  Frames(world, 40);
  EXPECT_NEAR(go.transform().localScale().x, 2.0f, 1e-4f);
}

TEST(DelayedCall, CallsOnceAfterItsDelayOfGameTime) {
  engine::World world;
  int calls = 0;
  struct Counter final : engine::Component {
    int* count = nullptr;
    void Count() { ++*count; }
    // Makes the method known by name, which is how AddCall below refers to it.
    void Reflect(engine::Reflector& r) override { r.Method("Count", &Counter::Count); }
  };
  engine::GameObject& go = world.CreateGameObject("Timer");
  auto& counter = go.AddComponent<Counter>();
  // Must be set before the call can fire, since Count writes through this pointer.
  counter.count = &calls;
  auto& delayed = go.AddComponent<game::DelayedCall>();
  ASSERT_TRUE(delayed.call.AddCall(counter, "Count"));
  world.time.SetTimeScale(0.0f);
  // Five seconds' worth of frames, well beyond the delay, so a timer on real time would have
  // fired.
  Frames(world, 300);
  EXPECT_EQ(calls, 0) << "frozen game time does not count";
  world.time.SetTimeScale(1.0f);
  // 115 frames are 1.92 s and the next ten bring it to 2.08 s, so the call has to fall between the
  // two. The last 200 frames show that it does not repeat.
  Frames(world, 115);
  EXPECT_EQ(calls, 0);
  Frames(world, 10);
  EXPECT_EQ(calls, 1);
  Frames(world, 200);
  EXPECT_EQ(calls, 1);
}

TEST(MultiCommandPerFrame, SpreadsItsCallsOverTimeRunsSeveralInALongFrameAndRemovesItself) {
  engine::World world;
  world.time.maximumDeltaTime = 1.0f;  // let the long frame through whole
  std::vector<int> indices;
  int completed = 0;
  auto& helper = game::MultiCommandPerFrame::Create(
      world, [&](int i) { indices.push_back(i); }, 10, 1.0f, 0.5f);
  helper.OnCommandsCompleted.Add([&] { ++completed; });
  // Ten calls over 1 s make one each 0.1 s.
  EXPECT_FLOAT_EQ(helper.commandPeriod(), 0.1f);
  engine::GameObject* object = world.Find("multi_command");
  ASSERT_NE(object, nullptr);
  // Holds three whole periods, so three calls run in this one frame and 0.05 s is left over.
  world.Frame(0.35);
  EXPECT_EQ(indices, (std::vector<int>{0, 1, 2}));
  // Shorter than a period on its own; only with the 0.05 s left over does it reach 0.11 s and set
  // off the fourth call.
  world.Frame(0.06);
  EXPECT_EQ(indices.size(), 4u) << "0.05 s carried over from the long frame";
  // Stops as soon as the helper is gone. From then on its reference and object pointer must not be
  // used, which is why the checks go by name.
  for (int i = 0; i < 10 && world.Find("multi_command"); ++i) world.Frame(0.1);
  EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(world.Find("multi_command"), nullptr) << "gone right after the tenth";
}

TEST(DestroyRules, EachRemovesItsObjectOnlyInItsKindOfBuild) {
  struct Case {
    bool debugBuild;
    const char* platform;
    bool debugGoes, androidGoes, releaseGoes;
  };
  // The third case is a release build on Android, where both the Android and the release rule
  // apply.
  for (const Case c : {Case{false, "desktop", false, false, true}, Case{true, "desktop", true, false, false},
                       Case{false, "android", false, true, true}}) {
    SCOPED_TRACE(std::string(c.platform) + (c.debugBuild ? " debug" : " release"));
    engine::World world;
    // The settings are in place before the components exist, so they see this case's values
    // whenever they read them.
    engine::AppSettingsOf(world).debugBuild = c.debugBuild;
    engine::AppSettingsOf(world).platform = c.platform;
    world.CreateGameObject("Debug").AddComponent<game::DestroyOnDebug>();
    world.CreateGameObject("Android").AddComponent<game::DestroyOnAndroid>();
    world.CreateGameObject("Release").AddComponent<game::DestroyOnRelease>();
    Frames(world, 2);
    // Comparing with the expected bool checks both ways: objects that must go and objects that
    // must stay.
    EXPECT_EQ(world.Find("Debug") == nullptr, c.debugGoes);
    EXPECT_EQ(world.Find("Android") == nullptr, c.androidGoes);
    EXPECT_EQ(world.Find("Release") == nullptr, c.releaseGoes);
  }
}

TEST(SceneLoader, NumberOneIsTheFirstSceneOfTheListAndItReplacesTheRunningOne) {
  game::RegisterGameTypes();
  engine::World world;
  world.log.SetEcho(false);
  world.CreateGameObject("Old Scene");
  auto& loader = world.CreateGameObject("Loader").AddComponent<game::SceneLoader>();
  loader.scenes = {"samples/lifecycle.scene.json", "samples/missing.scene.json"};
  // Numbers count from 1, so 3 is past the end of a list of two. It logs one error and loads
  // nothing.
  loader.LoadScene(3);
  EXPECT_EQ(world.log.ErrorCount(), 1) << "no third scene";
  loader.LoadScene(1);
  // The loader goes with the scene it replaces, so its reference is dead after these frames.
  Frames(world, 2);
  EXPECT_EQ(world.Find("Old Scene"), nullptr);
  EXPECT_EQ(world.Find("Loader"), nullptr);
  EXPECT_FALSE(world.rootObjects().empty()) << "the lifecycle sample stands in its place";
  EXPECT_EQ(world.log.ErrorCount(), 1);
}

TEST(AnimatorMoveSync, FeedsTheRealSpeedAndKeepsItThroughAFrozenFrame) {
  engine::World world;
  world.log.SetEcho(false);
  engine::GameObject& walker = world.CreateGameObject("Walker");
  auto& animator = walker.AddComponent<engine::Animator>();
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->parameters = {{"_speed", engine::AnimatorParameterType::Float, 0.0f}};
  controller->states.push_back({});
  animator.SetController(controller);
  auto& sync = walker.AddComponent<game::AnimatorMoveSync>();
  sync.syncFactor = 2.0f;
  // Gives the component a first position to measure the next one from.
  world.Frame(kFrame);
  // 0.05 m in 1/60 s is 3 m/s, and the factor of 2 makes it 6.
  walker.transform().SetPosition({0.0f, 0.0f, 0.05f});  // 3 m/s over the next frame
  world.Frame(kFrame);
  EXPECT_NEAR(animator.GetFloat("_speed"), 6.0f, 1e-3f);
  world.time.SetTimeScale(0.0f);
  // A jump of 0.95 m in no time at all: dividing by the frame's zero length would give no usable
  // speed, so the old value has to stay.
  walker.transform().SetPosition({0.0f, 0.0f, 1.0f});
  world.Frame(kFrame);
  EXPECT_NEAR(animator.GetFloat("_speed"), 6.0f, 1e-3f) << "no game time: the last speed stands";
}

}  // namespace
