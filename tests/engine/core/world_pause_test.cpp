// A paused world: game time, physics steps, the race's frame callbacks and
// routines hold exactly; what runs through a pause (its screens) goes on; the
// time scale is never touched, so a freeze at scale 0 and a pause never undo
// each other.
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

using engine::World;

// Checks that a paused world stands still apart from components that ask to run through it. Two
// components count their callbacks and routine steps, and the fixture runs three frames before
// each test, so later counts are compared with those of a world already under way. The tests then
// switch the pause and the time scale in different orders and read the clock and the counts after
// further frames.
struct Counts {
  int fixed = 0, updates = 0, lates = 0, routineSteps = 0;
};

class Counter : public engine::Component, public Counts {
 public:
  void Start() override { StartRoutine(Count()); }
  void FixedUpdate() override { ++fixed; }
  void Update() override { ++updates; }
  void LateUpdate() override { ++lates; }

 private:
  engine::Routine Count() {
    // The loop has no end, so a count that stands still means the routine is held, and one that
    // grows again means it was not ended.
    for (;;) {
      ++routineSteps;
      co_await engine::NextFrame{};
    }
  }
};

class Screen final : public Counter {
 public:
  bool RunsWhilePaused() const override { return true; }
};

struct PausedWorld : ::testing::Test {
  World world;
  Counter* race = nullptr;
  Screen* screen = nullptr;
  void SetUp() override {
    race = &world.CreateGameObject("Race").AddComponent<Counter>();
    screen = &world.CreateGameObject("Screen").AddComponent<Screen>();
    Frames(3);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 50.0);
  }
};

TEST_F(PausedWorld, HoldsGameTimePhysicsAndTheRaceWhileItsScreensRunOn) {
  const double gameTime = world.time.timeExact();
  // Slices the component down to its Counts base, a plain copy that later frames do not change.
  const Counts before = *race;
  const int screenUpdates = screen->updates, screenSteps = screen->routineSteps;
  world.time.SetPaused(true);
  Frames(10);
  EXPECT_EQ(world.time.timeExact(), gameTime);
  EXPECT_EQ(world.time.deltaTime(), 0.0f);
  EXPECT_EQ(race->fixed, before.fixed) << "no physics steps";
  EXPECT_EQ(race->updates, before.updates);
  EXPECT_EQ(race->lates, before.lates);
  EXPECT_EQ(race->routineSteps, before.routineSteps) << "the race's routines wait";
  EXPECT_EQ(screen->updates, screenUpdates + 10);
  // Update and LateUpdate each run once a frame, so the update count from before the pause serves
  // as the late count too.
  EXPECT_EQ(screen->lates, screenUpdates + 10);
  EXPECT_EQ(screen->routineSteps, screenSteps + 10);
  EXPECT_EQ(screen->fixed, before.fixed) << "screens get no physics steps either";

  world.time.SetPaused(false);
  Frames(1);
  EXPECT_EQ(race->updates, before.updates + 1);
  EXPECT_EQ(race->routineSteps, before.routineSteps + 1) << "a held routine resumes where it was, not ended";
  EXPECT_NEAR(world.time.timeExact(), gameTime + 0.02, 1e-9) << "resuming takes up exactly where it stopped";
}

TEST_F(PausedWorld, NeverTouchesTheTimeScaleSoAFreezeAndAPauseDoNotUndoEachOther) {
  world.time.SetTimeScale(0.0f);  // a tutorial's freeze
  world.time.SetPaused(true);
  world.time.SetPaused(false);
  EXPECT_EQ(world.time.timeScale(), 0.0f) << "resuming leaves the freeze in place";
  const double frozen = world.time.timeExact();
  Frames(2);
  EXPECT_EQ(world.time.timeExact(), frozen);

  world.time.SetPaused(true);
  world.time.SetTimeScale(1.0f);  // the freeze ends behind the pause screen
  // Two frames at scale 1 would add 0.04 seconds if the pause did not hold.
  Frames(2);
  EXPECT_EQ(world.time.timeExact(), frozen) << "the pause still holds";
  world.time.SetPaused(false);
  Frames(1);
  EXPECT_GT(world.time.timeExact(), frozen);
}

}  // namespace
