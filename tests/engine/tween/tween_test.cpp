// Tweens: the clock of a tween (delays, passes, loops, leftover time), its two
// time sources, its callbacks, and control by id, target and handle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace {

using engine::EaseKind;
using engine::LoopType;
using engine::Tween;
using engine::TweenFloat;

constexpr double kFrame = 0.25;  // seconds; exact in binary, so pass boundaries fall on frames

// Runs whole world frames, so components update and tweens are stepped together. The seconds are
// real time; the world's time scale is applied to them for game-time tweens.
void Frames(engine::World& world, int count, double seconds = kFrame) {
  for (int i = 0; i < count; ++i) world.Frame(seconds);
}

TEST(Tween, WalkthroughOfATweenFromStartToFinish) {
  engine::World world;
  auto& box = world.CreateGameObject("box");
  int completions = 0;

  // Move the box to x = 8 in one second; with no ease given it follows OutQuad.
  Tween move = engine::TweenLocalPosition(box.transform(), {8.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] {
    ++completions;
  });
  EXPECT_TRUE(move.IsActive());
  EXPECT_TRUE(engine::TweensOf(world).IsTweening(&box.transform())) << "the transform is the target";

  // The distance is 8, so 0.75 of the way is x = 6; a linear tween would be at 4 here.
  Frames(world, 2);  // half way in time: OutQuad(0.5) = 0.75 of the way
  EXPECT_FLOAT_EQ(box.transform().localPosition().x, 6.0f);

  Frames(world, 2);  // the end: exactly on the end value, completion called once
  EXPECT_EQ(box.transform().localPosition(), glm::vec3(8.0f, 0.0f, 0.0f));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(move.IsActive());

  // An ended tween's handle is inert: nothing moves, nothing is called again.
  move.Complete();
  // Setters on an ended handle still return something that can be chained. The active count below
  // stays 0, so they neither revive the tween nor start a new one.
  move.SetDelay(1.0f).SetLoops(3);
  Frames(world, 4);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(engine::TweensOf(world).activeCount(), 0);
}

TEST(Tween, GameTimeTweensFreezeAtTimeScaleZeroAndRealTimeOnesDoNot) {
  engine::World world;
  float game = 0.0f, real = 0.0f;
  TweenFloat(world, 0.0f, 1.0f, 1.0f, [&](float v) { game = v; }).SetEase(EaseKind::Linear);
  TweenFloat(world, 0.0f, 1.0f, 1.0f, [&](float v) { real = v; }).SetEase(EaseKind::Linear).SetRealTime();
  bool gameCall = false, realCall = false;
  engine::DelayedCall(world, 0.5f, [&] { gameCall = true; });
  // The last two arguments are the owner, left empty here, and the flag that puts the call on real
  // time.
  engine::DelayedCall(
      world, 0.5f, [&] { realCall = true; }, {}, true);

  world.time.SetTimeScale(0.0f);
  // Three frames add 0.75 s of real time and no game time. That takes the real-time tween to 0.75
  // and passes the 0.5 s of its delayed call, while the game-time pair has not moved.
  Frames(world, 3);
  EXPECT_EQ(game, 0.0f);
  EXPECT_FALSE(gameCall);
  EXPECT_FLOAT_EQ(real, 0.75f);
  EXPECT_TRUE(realCall);

  world.time.SetTimeScale(2.0f);  // game time now runs at twice real time
  // Two frames of 0.125 s are 0.25 s of real time and, at scale 2, 0.5 s of game time. The
  // real-time tween goes from 0.75 to exactly 1, the other reaches 0.5, and the game-time call
  // falls due.
  Frames(world, 2, 0.125);
  EXPECT_FLOAT_EQ(game, 0.5f);
  EXPECT_EQ(real, 1.0f);
  EXPECT_TRUE(gameCall);
}

TEST(Tween, ATweenStartedDuringAFrameWritesItsStartAndTakesNoTimeThatFrame) {
  struct Starter : engine::Component {
    float value = 0.0f;
    bool started = false;
    void Update() override {
      // Without this guard each Update would start another tween, and all of them would write to
      // the same value.
      if (started) return;
      started = true;
      TweenFloat(
          world(), 5.0f, 9.0f, 1.0f, [this](float v) { value = v; }, id())
          .SetEase(EaseKind::Linear);
    }
  };
  engine::World world;
  auto& starter = world.CreateGameObject("starter").AddComponent<Starter>();
  Frames(world, 1);
  EXPECT_EQ(starter.value, 5.0f) << "the frame's time had passed before the tween existed";
  // Only this frame counts towards the tween: 0.25 of the way from 5 to 9 is 6.
  Frames(world, 1);
  EXPECT_FLOAT_EQ(starter.value, 6.0f);
}

TEST(Tween, LoopsCarryLeftoverTimeIntoTheNextPass) {
  struct Case {
    LoopType type;
    std::vector<float> afterEachFrame;  // frames of 0.25 s over passes of 0.5 s from 0 to 1, linear
  };
  // Frames 2 and 4 land on a pass boundary, and the value there already belongs to the next pass.
  // Restart shows 0 after frame 2, while Yoyo turns round at 1 and Incremental goes on from 1. All
  // three passes are over at frame 6, where Restart gives its end value and not a new start. The
  // seventh entry checks that nothing is written after that.
  const Case cases[] = {
      {LoopType::Restart, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
      {LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
      {LoopType::Incremental, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    engine::World world;
    // No loop type produces -1, so a tween that failed to write on the first frame would show up.
    float value = -1.0f;
    Tween tween = TweenFloat(world, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
                      .SetEase(EaseKind::Linear)
                      .SetLoops(3, c.type);
    for (float expected : c.afterEachFrame) {
      Frames(world, 1);
      EXPECT_FLOAT_EQ(value, expected);
    }
    EXPECT_FALSE(tween.IsActive());
  }

  // A frame longer than a pass: the rest of it lands inside the following pass.
  engine::World world;
  // Raised so that the long frame below reaches the tween whole instead of being cut to the usual
  // maximum.
  world.time.maximumDeltaTime = 10.0f;
  float value = 0.0f;
  TweenFloat(world, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
      .SetEase(EaseKind::Linear)
      .SetLoops(-1, LoopType::Yoyo);
  world.Frame(1.375);  // two passes and a quarter: forwards again, a quarter in
  // Two passes use 1.0 s of the 1.375 s and leave 0.375 s. That is 0.75 of the third pass, which
  // runs forwards, so the value is 0.75.
  EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST(Tween, YoyoLoopsReturnExactlyToTheStart) {
  engine::World world;
  auto& box = world.CreateGameObject("box");
  // Most of these decimals have no exact binary form, so recomputing the start as end plus a
  // difference could be off in the last bit. The exact comparisons below demand the start value
  // itself.
  const glm::vec3 start{0.3f, -1.7f, 2.9f};
  box.transform().SetLocalPosition(start);
  float value = 0.1f;
  // An even number of yoyo passes ends back at the start. Four passes of 0.7 s take 2.8 s and the
  // other tween takes 0.6 s, both inside the 200 frames of about 3.33 s.
  engine::TweenLocalPosition(box.transform(), {7.77f, 3.1f, -0.6f}, 0.7f).SetLoops(4, LoopType::Yoyo);
  TweenFloat(world, 0.1f, 13.3f, 0.3f, [&](float v) { value = v; })
      .SetEase(EaseKind::InOutElastic)
      .SetLoops(2, LoopType::Yoyo);
  Frames(world, 200, 1.0 / 60.0);  // frames that never land on a pass boundary
  EXPECT_EQ(box.transform().localPosition(), start);
  EXPECT_EQ(value, 0.1f);
}

TEST(Tween, InstanceStepHandsBackTheTimeLeftAfterTheLastPass) {
  engine::TweenInstance tween(nullptr, 1.0f);
  tween.delay = 0.5f;
  tween.loops = 2;
  EXPECT_EQ(tween.Step(0.25f), 0.0f);
  EXPECT_FALSE(tween.begun());
  // This step uses up the delay and one and a half of the two 1 s passes, leaving 0.5 s to run.
  // The next step of 0.75 s therefore hands back 0.25 s. Each number is a binary fraction, so
  // exact comparison is sound.
  EXPECT_EQ(tween.Step(1.75f), 0.0f) << "0.25 s of delay left, then 1.5 s of the passes";
  EXPECT_EQ(tween.state(), engine::TweenState::Running);
  EXPECT_EQ(tween.Step(0.75f), 0.25f);
  EXPECT_EQ(tween.state(), engine::TweenState::Completed);
  EXPECT_EQ(tween.Step(1.0f), 0.0f) << "a completed tween takes no more time";
}

TEST(Tween, AZeroDurationTweenCompletesOnItsFirstStepEvenWithTimeFrozen) {
  engine::World world;
  // Each step now carries zero seconds, so completion must not depend on time having moved
  // forward.
  world.time.SetTimeScale(0.0f);
  float value = 0.0f;
  int completions = 0;
  TweenFloat(world, 2.0f, 4.0f, 0.0f, [&](float v) { value = v; })
      .SetLoops(3, LoopType::Incremental)
      .OnComplete([&] { ++completions; });
  Frames(world, 1);
  // Each incremental pass adds 4 - 2 = 2, so three passes from 2 end at 2 + 3 * 2 = 8.
  EXPECT_EQ(value, 8.0f) << "all three passes end at once";
  EXPECT_EQ(completions, 1);
}

TEST(Tween, TheStartIsReadWhenTheDelayIsOverSoAFollowingTweenStartsWhereTheFirstEnded) {
  engine::World world;
  auto& box = world.CreateGameObject("box");
  engine::Transform& t = box.transform();
  // Collects the height at each update of the second tween. Four frames give only three entries,
  // because no update is reported while the delay is still running.
  std::vector<float> heights;
  // Up to 2 then, half a second later, down to 0: the second one starts from 2, not from where it was made.
  engine::TweenLocalPosition(t, {0.0f, 2.0f, 0.0f}, 0.5f).SetEase(EaseKind::Linear);
  // Both tweens reach 0.5 s in the same frame. The first one, made earlier, has to be stepped
  // earlier too, so that y is already 2 when this one reads its start; the next two frames then
  // give 1 and 0.
  engine::TweenLocalPosition(t, {0.0f, 0.0f, 0.0f}, 0.5f)
      .SetEase(EaseKind::Linear)
      .SetDelay(0.5f)
      .OnUpdate([&] { heights.push_back(t.localPosition().y); });
  Frames(world, 4);
  EXPECT_EQ(heights, (std::vector<float>{2.0f, 1.0f, 0.0f})) << "begins at the end of its delay, leftover 0";
}

TEST(Tween, FromJumpsToTheGivenValueAtOnceAndReturnsToTheCurrentOne) {
  engine::World world;
  auto& box = world.CreateGameObject("box");
  box.transform().SetLocalScale(glm::vec3(2.0f));
  // From swaps the ends: the given 0 is written straight away and the scale of 2 it had becomes
  // the end value.
  engine::TweenScale(box.transform(), glm::vec3(0.0f), 0.5f).From();
  EXPECT_EQ(box.transform().localScale(), glm::vec3(0.0f)) << "before any frame";
  Frames(world, 2);
  EXPECT_EQ(box.transform().localScale(), glm::vec3(2.0f));

  // As an offset, 3 is added to the current height of 0 for the jump, and the tween then returns
  // to 0.
  engine::TweenLocalPosition(box.transform(), {0.0f, 3.0f, 0.0f}, 0.5f).From(true);
  EXPECT_EQ(box.transform().localPosition(), glm::vec3(0.0f, 3.0f, 0.0f)) << "relative: an offset from here";
  Frames(world, 2);
  EXPECT_EQ(box.transform().localPosition(), glm::vec3(0.0f));
}

TEST(Tween, RelativeTweensAddTheirEndToTheStart) {
  engine::World world;
  auto& box = world.CreateGameObject("box");
  box.transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
  // The relative end is 2 + 1 = 3 for the first pass, and the second pass adds the same step
  // again, ending at 4.
  engine::TweenLocalPosition(box.transform(), {1.0f, 0.0f, 0.0f}, 0.5f)
      .SetRelative()
      .SetLoops(2, LoopType::Incremental);
  Frames(world, 4);
  EXPECT_EQ(box.transform().localPosition(), glm::vec3(4.0f, 0.0f, 0.0f));
}

TEST(Tween, KillByIdLeavesTheValueWhereItWasAndSkipsCallbacks) {
  engine::World world;
  float fov = 40.0f, other = 0.0f;
  bool completed = false;
  TweenFloat(world, 40.0f, 60.0f, 1.0f, [&](float v) { fov = v; })
      .SetEase(EaseKind::Linear)
      .SetId("fov_tween")
      .OnComplete([&] { completed = true; });
  TweenFloat(world, 0.0f, 1.0f, 1.0f, [&](float v) { other = v; }).SetEase(EaseKind::Linear).SetId("other");
  Frames(world, 2);
  engine::TweensOf(world).KillTweensById("fov_tween");
  // Half a second had passed at the kill, so fov stood at 40 + 0.5 * 20 = 50. These frames run
  // past the 1 s duration, which would expose a killed tween that kept writing.
  Frames(world, 4);
  EXPECT_FLOAT_EQ(fov, 50.0f);
  EXPECT_FALSE(completed);
  EXPECT_EQ(other, 1.0f) << "tweens with other ids run on";

  // With `complete` the tween jumps to its end and completes instead.
  TweenFloat(world, 40.0f, 60.0f, 1.0f, [&](float v) { fov = v; }).SetId("fov_tween").OnComplete([&] {
    completed = true;
  });
  // No frame is run between starting the tween and this call, so the end value and the callback
  // must both come from the kill itself.
  engine::TweensOf(world).KillTweensById("fov_tween", true);
  EXPECT_EQ(fov, 60.0f);
  EXPECT_TRUE(completed);
}

TEST(Tween, CompleteByTargetJumpsToTheEndAndRunsOrSkipsCallbacksAsAsked) {
  for (const bool withCallbacks : {true, false}) {
    SCOPED_TRACE(withCallbacks ? "with callbacks" : "without callbacks");
    engine::World world;
    auto& label = world.CreateGameObject("label");
    auto& other = world.CreateGameObject("other");
    int completions = 0, updates = 0;
    engine::TweenScale(label.transform(), glm::vec3(3.0f), 1.0f)
        .OnComplete([&] { ++completions; })
        .OnUpdate([&] { ++updates; });
    // Still in its delay: completing it still lands on the end of its last pass.
    engine::TweenLocalPosition(label.transform(), {1.0f, 0.0f, 0.0f}, 1.0f)
        .SetRelative()
        .SetDelay(5.0f)
        .SetLoops(3, LoopType::Incremental);
    engine::TweenScale(other.transform(), glm::vec3(3.0f), 1.0f);
    Frames(world, 1);
    // Taken after the ordinary frame, so the check below counts only the update caused by the
    // completion: one with callbacks, none without.
    const int updatesBefore = updates;

    engine::TweensOf(world).CompleteTweensOf(&label.transform(), withCallbacks);
    EXPECT_EQ(label.transform().localScale(), glm::vec3(3.0f));
    EXPECT_EQ(label.transform().localPosition(), glm::vec3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(completions, withCallbacks ? 1 : 0);
    EXPECT_EQ(updates, updatesBefore + (withCallbacks ? 1 : 0));
    EXPECT_FALSE(engine::TweensOf(world).IsTweening(&label.transform()));
    EXPECT_TRUE(engine::TweensOf(world).IsTweening(&other.transform())) << "other targets are not touched";
  }
}

TEST(Tween, CallbacksMayStartKillAndCompleteTweensWhileTweensAreBeingStepped) {
  engine::World world;
  auto& arrow = world.CreateGameObject("arrow");
  engine::Transform& t = arrow.transform();
  engine::TweenSystem& tweens = engine::TweensOf(world);
  t.SetLocalScale(glm::vec3(0.0f));
  // The expected order is: frame 1 logs "up" and begins the follow-up's delay, frame 2 ends that
  // delay, frame 3 brings the scale to 0 and logs "down", and frame 4 steps the killer once and
  // logs "kill". Tweens made inside a callback get their first step in the next frame.
  std::vector<std::string> log;
  float killer = 0.0f;

  // Pop up, then stay a moment and shrink: the follow-up starts from the first one's callback.
  engine::TweenScale(t, glm::vec3(1.0f), 0.25f).OnComplete([&] {
    log.push_back("up");
    // Reaches the tweens on the arrow that exist now (the rise below), not the follow-up.
    tweens.CompleteTweensOf(&t, false);
    engine::TweenScale(t, glm::vec3(0.0f), 0.25f).SetDelay(0.25f).OnComplete([&] {
      log.push_back("down");
      // Kills everything on the arrow from its own first update: itself and the drift after it.
      TweenFloat(
          world, 0.0f, 1.0f, 1.0f, [&](float v) { killer = v; }, arrow.id())
          .SetEase(EaseKind::Linear)
          .SetTarget(&t)
          .OnUpdate([&] {
            log.push_back("kill");
            // Removes the tween whose callback is running, so the stepping loop has to cope with
            // the current entry ending under it as well as with later ones.
            tweens.KillTweensOf(&t);
          });
      // Made after the killer and so stepped after it. The kill comes first, which leaves y at 1.
      engine::TweenLocalPosition(t, {0.0f, 5.0f, 0.0f}, 1.0f);
    });
  });
  // Started after the pop-up, so it has not been stepped in frame 1 when the pop-up's callback
  // completes it. Completion without callbacks puts y at 1 and keeps "never" out of the log.
  engine::TweenLocalPosition(t, {0.0f, 1.0f, 0.0f}, 1.0f).OnComplete([&] { log.push_back("never"); });

  Frames(world, 1);
  EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
  EXPECT_EQ(t.localPosition(), glm::vec3(0.0f, 1.0f, 0.0f))
      << "completed by the callback, before its own step";
  EXPECT_TRUE(tweens.IsTweening(&t)) << "the follow-up";
  Frames(world, 1);
  EXPECT_EQ(t.localScale(), glm::vec3(1.0f)) << "the follow-up has just begun";
  Frames(world, 1);
  EXPECT_EQ(t.localScale(), glm::vec3(0.0f));
  Frames(world, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"up", "down", "kill"}));
  EXPECT_FLOAT_EQ(killer, 0.25f) << "one write, then killed by its own callback";
  EXPECT_EQ(t.localPosition(), glm::vec3(0.0f, 1.0f, 0.0f)) << "the drift was killed before its first step";
  EXPECT_FALSE(tweens.IsTweening(&t));
}

TEST(Tween, ATweenWhoseOwnerIsFreedEndsSilently) {
  engine::World world;
  auto& box = world.CreateGameObject("box");
  int calls = 0;
  Tween move = engine::TweenPosition(box.transform(), {5.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++calls; });
  engine::DelayedCall(
      world, 0.5f, [&] { ++calls; }, box.id());
  // Read while the object still exists. Afterwards it serves only as an address to count tweens
  // by, and the test itself does not dereference it.
  engine::Transform* freed = &box.transform();
  world.Destroy(box);
  Frames(world, 1);  // freed at the end of this frame
  // Nine frames make 2.25 s, well past the 1 s tween and the 0.5 s call, so either would have
  // raised calls had it outlived its owner. The first frame, at 0.25 s, is too early for both.
  Frames(world, 8);  // a write to the freed transform would trip the address sanitizer
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(engine::TweensOf(world).CountTweensOf(freed), 0);
  move.Complete();  // still safe: the handle names nothing
  EXPECT_EQ(calls, 0);
}

TEST(Tween, PausedTweensHoldTheirValueUntilPlayed) {
  engine::World world;
  float value = 0.0f;
  Tween tween = TweenFloat(world, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(EaseKind::Linear);
  Frames(world, 1);
  tween.Pause();
  // The pause lasts as long as the whole tween. That time must be discarded, not caught up, for a
  // single frame after Play to give 0.5.
  Frames(world, 4);
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  tween.Play();
  Frames(world, 1);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST(Tween, AnOldHandleNeverReachesTheTweenThatReusesItsSlot) {
  engine::World world;
  float first = 0.0f, second = 0.0f;
  // Zero duration makes it complete in the first frame, which frees its slot for the next tween.
  Tween old = TweenFloat(world, 0.0f, 1.0f, 0.0f, [&](float v) { first = v; });
  Frames(world, 1);
  // An assertion that stops the test: if the first tween were still active, its slot would not be
  // free and the rest would prove nothing about reuse.
  ASSERT_FALSE(old.IsActive());
  Tween current = TweenFloat(world, 0.0f, 1.0f, 1.0f, [&](float v) { second = v; }).SetEase(EaseKind::Linear);
  old.Kill();
  // If the old handle reached the new tween, Kill would stop it short of 1 and endless loops would
  // keep it active. The two checks below cover one mistake each.
  old.SetLoops(-1);
  Frames(world, 4);
  EXPECT_EQ(second, 1.0f);
  EXPECT_FALSE(current.IsActive());
}

TEST(Tween, KillWithCompleteAndHandleCompleteRunTheCallbacksAsAsked) {
  engine::World world;
  auto& box = world.CreateGameObject("box");
  int completions = 0;
  // Each call starts a fresh tween that adds to the same counter, so the checks below tell which
  // way of ending ran the callback.
  auto start = [&] {
    return engine::TweenScale(box.transform(), glm::vec3(2.0f), 1.0f).OnComplete([&] { ++completions; });
  };
  start().Kill(true);
  EXPECT_EQ(completions, 1);
  start().Complete(false);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(box.transform().localScale(), glm::vec3(2.0f));
  // The two completed tweens left the scale at 2, so it is put back to 1. Otherwise the last check
  // would hold even if the third tween did nothing.
  box.transform().SetLocalScale(glm::vec3(1.0f));
  // The returned handle is dropped. The tween stays alive without it and is found again through
  // its target.
  start();
  Frames(world, 1);
  engine::TweensOf(world).KillTweensOf(&box.transform(), true);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(box.transform().localScale(), glm::vec3(2.0f));
}

}  // namespace
