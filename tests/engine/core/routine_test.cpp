// Routines: each wait resumes when it should, on the right clock, and a
// routine stops with its owner.
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

using engine::Routine;

// Steps coroutines with World::Frame and checks on which frame each wait lets them go on.
// StartRoutine runs the body at once up to its first co_await, and later frames resume it when its
// wait is over. Seconds follows the time scale while RealSeconds ignores it. A routine hangs on
// the component that started it, and stops when that component's object is destroyed or
// deactivated.
struct Runner : engine::Component {
  std::vector<std::string> steps;
  Routine Script() {
    steps.push_back("begin");
    co_await engine::NextFrame{};
    steps.push_back("next frame");
    co_await engine::Seconds{1.0f};
    steps.push_back("one game second");
    co_await engine::RealSeconds{0.5f};
    steps.push_back("half a real second");
  }
};

TEST(Routine, WalkthroughOfEachWait) {
  engine::World world;
  auto& r = world.CreateGameObject("r").AddComponent<Runner>();
  r.StartRoutine(r.Script());
  EXPECT_EQ(r.steps, (std::vector<std::string>{"begin"})) << "a routine runs at once up to its first wait";
  world.Frame(0.1);
  EXPECT_EQ(r.steps.back(), "next frame");
  // The one-second wait began in the frame that logged "next frame", so these nine bring it to 0.9
  // s and the tenth completes it.
  for (int i = 0; i < 9; ++i) world.Frame(0.1);
  EXPECT_EQ(r.steps.back(), "next frame") << "0.9 s of game time is not one second";
  world.Frame(0.1);
  EXPECT_EQ(r.steps.back(), "one game second");
  world.time.SetTimeScale(0.0f);
  for (int i = 0; i < 5; ++i) world.Frame(0.1);
  EXPECT_EQ(r.steps.back(), "half a real second") << "real time runs at time scale 0";
}

TEST(Routine, GameTimeWaitIsFrozenAtTimeScaleZero) {
  struct Waiter : engine::Component {
    bool done = false;
    Routine Wait() {
      co_await engine::Seconds{0.1f};
      done = true;
    }
  };
  engine::World world;
  auto& w = world.CreateGameObject("w").AddComponent<Waiter>();
  world.time.SetTimeScale(0.0f);
  w.StartRoutine(w.Wait());
  // At normal scale these 100 frames would be 10 s, a hundred times the wait.
  for (int i = 0; i < 100; ++i) world.Frame(0.1);
  EXPECT_FALSE(w.done);
  world.time.SetTimeScale(1.0f);
  world.Frame(0.1);
  // Two frames give 0.2 s, twice the wait, so the result does not hang on the exact frame it ends.
  world.Frame(0.1);
  EXPECT_TRUE(w.done);
}

TEST(Routine, StopsWhenItsOwnerIsDestroyedOrDeactivatedButNotWhenDisabled) {
  struct Ticker : engine::Component {
    int ticks = 0;
    Routine Tick() {
      // The loop has no exit of its own: each pass suspends at co_await, and only the owner's fate
      // ends it.
      for (;;) {
        ++ticks;
        co_await engine::NextFrame{};
      }
    }
  };
  engine::World world;
  auto& disabled = world.CreateGameObject("disabled").AddComponent<Ticker>();
  auto& deactivated = world.CreateGameObject("deactivated").AddComponent<Ticker>();
  auto& destroyed = world.CreateGameObject("destroyed").AddComponent<Ticker>();
  for (auto* t : {&disabled, &deactivated, &destroyed}) t->StartRoutine(t->Tick());
  world.Frame(0.016);
  disabled.SetEnabled(false);
  deactivated.gameObject().SetActive(false);
  world.Destroy(destroyed.gameObject());
  world.Frame(0.016);  // destroyed is freed at the end of this frame
  world.Frame(0.016);
  // One tick at the start and one for each of three frames. The deactivated one got the start and
  // the first frame only, hence 2.
  EXPECT_EQ(disabled.ticks, 4);
  EXPECT_EQ(deactivated.ticks, 2);
  deactivated.gameObject().SetActive(true);
  world.Frame(0.016);
  EXPECT_EQ(deactivated.ticks, 2) << "reactivation does not bring a stopped routine back";
  // Only the disabled component's routine is left; the other two were dropped, not merely held.
  EXPECT_EQ(world.routines().count(), 1u);
}

}  // namespace
