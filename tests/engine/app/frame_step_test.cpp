// The frame step every loop shares: where a run stops, what time a frame gets,
// and when the screenshot is taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/app/frame_step.h"
#include "engine/app/window.h"
#include "engine/core/app_settings.h"

namespace {

// The loop is driven by done() while Step's return value is checked beside it, so the two must
// agree on which frame is the last. The limited and the open stepper share one world, one after
// the other.
TEST(FrameStep, StopsAtTheFrameLimitOrWhenTheGameAsksToQuit) {
  engine::World world;
  engine::FrameStep limited(world, 3, std::nullopt);
  int steps = 0;
  while (!limited.done()) {
    const bool more = limited.Step(1.0 / 60.0);
    ++steps;
    // steps already counts the frame just run, so the answers wanted are true, true, false: the
    // third step itself reports the end.
    EXPECT_EQ(more, steps < 3);
  }
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(world.frameCount(), 3);

  engine::FrameStep open(world, std::nullopt, std::nullopt);
  EXPECT_TRUE(open.Step(1.0 / 60.0));
  engine::AppSettingsOf(world).quitRequested = true;
  EXPECT_TRUE(open.done());
  EXPECT_FALSE(open.Step(1.0 / 60.0)) << "the frame that sees the quit is the run's last";
}

TEST(FrameStep, AFixedFrameTimeReplacesTheRealClock) {
  engine::World world;
  // The fixed 0.02 wins over both measured times, 0.5 and 0.0, so two steps make 0.04.
  engine::FrameStep step(world, std::nullopt, std::nullopt, {0.02});
  step.Step(0.5);
  step.Step(0.0);
  EXPECT_DOUBLE_EQ(world.time.unscaledTimeExact(), 0.04);

  // The world keeps its clock between steppers, so the total goes on from 0.04: 0.04 + 0.25 =
  // 0.29.
  engine::FrameStep real(world, std::nullopt, std::nullopt);
  real.Step(0.25);
  EXPECT_DOUBLE_EQ(world.time.unscaledTimeExact(), 0.29);
}

TEST(FrameStep, TheRealClockGivesWholeMillisecondsAndCarriesTheRestAndARecordingComesFirst) {
  struct Case {
    const char* name;
    engine::FrameClock clock;
    std::vector<double> real;      // what the loop measured, frame by frame
    std::vector<double> expected;  // what each frame was given
  };
  // At 60 Hz a frame measures 16.67 ms: 16 is given and 0.67 carried, then 17.33 gives 17, then
  // 17.0 gives 17, and the fourth starts over at 16. A negative reading counts as zero and leaves
  // no debt for the next frame. Recorded frames leave nothing to carry either, so the 0.0105 after
  // them gives 0.010.
  const std::vector<Case> cases = {
      {"60 Hz", {}, {1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0}, {0.016, 0.017, 0.017, 0.016}},
      {"faster than a millisecond", {}, {0.0004, 0.0004, 0.0004}, {0.0, 0.0, 0.001}},
      {"a clock that went back", {}, {-0.5, 0.002}, {0.0, 0.002}},
      {"a recording, then the real clock",
       {std::nullopt, {0.021, 0.0}},
       {0.5, 0.5, 0.0105},
       {0.021, 0.0, 0.010}},
      {"a recording, then a fixed time", {0.25, {0.003}}, {0.5, 0.5}, {0.003, 0.25}},
  };
  for (const Case& c : cases) {
    engine::World world;
    engine::FrameStep step(world, std::nullopt, std::nullopt, c.clock);
    for (std::size_t i = 0; i < c.real.size(); ++i) {
      step.Step(c.real[i]);
      // The comparison is exact, so a frame must get the very double nearest to 0.017, not a sum
      // that drifted near it.
      EXPECT_EQ(world.time.unscaledDeltaTimeExact(), c.expected[i]) << c.name << ", frame " << i + 1;
    }
  }
}

TEST(FrameStep, TakesTheScreenshotAtItsFrameOrAtTheRunsLastAndWarnsWhenItNeverCame) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "frame_step_test";
  std::filesystem::remove_all(folder);
  engine::World world;
  world.log.SetEcho(false);
  std::unique_ptr<engine::Window> window = engine::Window::OpenOffscreen(world, 32, 32);
  if (!window) GTEST_SKIP() << "no offscreen context (run with SDL_VIDEODRIVER=offscreen)";

  const auto shot = [&](const char* name, int frame) {
    return engine::ScreenshotRequest{folder / name, frame, 32, 32};
  };
  {
    engine::FrameStep step(world, 5, shot("at-two.png", 2));
    step.Step(0.0);
    EXPECT_FALSE(std::filesystem::exists(folder / "at-two.png"));
    step.Step(0.0);
    EXPECT_TRUE(std::filesystem::exists(folder / "at-two.png"));
  }
  {
    // The world has already run two frames here, so this limit of 2 has to count the stepper's own
    // steps; otherwise the loop would never run.
    engine::FrameStep step(world, 2, shot("last.png", 1000));
    while (!step.done()) step.Step(0.0);
    EXPECT_TRUE(std::filesystem::exists(folder / "last.png"))
        << "the run's last frame takes a shot not yet due";
  }
  {
    // Without a limit no step can know it was the last, so the warning can come only when the
    // stepper is destroyed. The braces end its life before the log is checked.
    engine::FrameStep step(world, std::nullopt, shot("never.png", 1000));
    step.Step(0.0);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "never.png"));
  EXPECT_TRUE(world.log.Contains("the run ended before the screenshot"));
  std::filesystem::remove_all(folder);
}

}  // namespace
