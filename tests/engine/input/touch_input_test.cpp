// The touch layer: fed presses become fingers and events at the next input
// phase; taps, ages on real time, the over-UI hook and the on/off switch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/touch_input.h"

namespace {

using engine::Finger;
using engine::TouchInput;
using engine::World;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes down every event the source raises, as "Down 1", "Tap 1"...
struct EventLog {
  std::vector<std::string> lines;
  explicit EventLog(TouchInput& input) {
    input.OnFingerDown.Add([this](const Finger& f) { lines.push_back("Down " + std::to_string(f.index)); });
    input.OnFingerUp.Add([this](const Finger& f) { lines.push_back("Up " + std::to_string(f.index)); });
    input.OnFingerTap.Add([this](const Finger& f) { lines.push_back("Tap " + std::to_string(f.index)); });
    input.OnFingerUpdate.Add(
        [this](const Finger& f) { lines.push_back("Update " + std::to_string(f.index)); });
  }
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

TEST(TouchInput, WalkthroughOfATapFromPressToRelease) {
  World world;
  TouchInput& input = engine::TouchInputOf(world);
  EventLog log(input);

  // A press is only queued: nothing is down until the next frame's input phase.
  input.PressDown(3, {100.0f, 200.0f});
  EXPECT_THAT(input.fingers(), IsEmpty());

  // That frame the finger joins the list, goes down and gets its first update.
  world.Frame(0.125);
  EXPECT_THAT(log.Take(), ElementsAre("Down 3", "Update 3"));
  ASSERT_EQ(input.fingers().size(), 1u);
  const Finger& f = input.fingers()[0];
  EXPECT_EQ(f.index, 3);
  EXPECT_EQ(f.startScreenPosition, glm::vec2(100.0f, 200.0f));
  EXPECT_FLOAT_EQ(f.age, 0.0f) << "age counts from the frame it went down";

  // Held for a frame, it ages by that frame's real time and is updated again.
  world.Frame(0.0625);
  EXPECT_THAT(log.Take(), ElementsAre("Update 3"));
  EXPECT_FLOAT_EQ(input.FindFinger(3)->age, 0.0625f);

  // Released close to where it started and soon: up, then tap, and the list is empty.
  input.Release(3, {110.0f, 205.0f});
  world.Frame(0.0625);
  EXPECT_THAT(log.Take(), ElementsAre("Up 3", "Tap 3"));
  EXPECT_THAT(input.fingers(), IsEmpty());
}

struct TapCase {
  const char* what;
  double heldSeconds;   // real time between the press frame and the release frame
  glm::vec2 releaseAt;  // the press is at (0, 0)
  bool tap;
};

TEST(TouchInput, ATapIsAShortReleaseNearItsStart) {
  const TapCase cases[] = {
      {"pressed and released in one frame", 0.0, {0.0f, 0.0f}, true},
      {"released exactly at the time limit", 0.25, {0.0f, 0.0f}, true},
      {"held past the time limit", 0.375, {0.0f, 0.0f}, false},
      {"moved just under the distance limit", 0.0, {30.0f, 39.0f}, true},
      {"moved exactly the distance limit", 0.0, {30.0f, 40.0f}, false},
      {"dragged far", 0.125, {0.0f, 300.0f}, false},
  };
  for (const TapCase& c : cases) {
    World world;
    TouchInput& input = engine::TouchInputOf(world);
    input.tapThreshold = 0.25f;
    input.swipeThreshold = 50.0f;
    int taps = 0;
    input.OnFingerTap.Add([&taps](const Finger&) { ++taps; });
    input.PressDown(0, {0.0f, 0.0f});
    if (c.heldSeconds > 0.0) world.Frame(0.0);
    input.Release(0, c.releaseAt);
    world.Frame(c.heldSeconds);
    EXPECT_EQ(taps, c.tap ? 1 : 0) << c.what;
  }
}

TEST(TouchInput, FingersAgeOnRealTimeWhileGameTimeIsFrozen) {
  World world;
  world.time.SetTimeScale(0.0f);
  TouchInput& input = engine::TouchInputOf(world);
  input.PressDown(1, {5.0f, 5.0f});
  world.Frame(0.5);
  world.Frame(0.5);
  ASSERT_NE(input.FindFinger(1), nullptr);
  EXPECT_FLOAT_EQ(input.FindFinger(1)->age, 0.5f);
}

TEST(TouchInput, FingersKeepWhenThePlatformSawTheirEventsOnTheWorldsRealClock) {
  World world;
  TouchInput& input = engine::TouchInputOf(world);
  world.Frame(0.5);
  std::vector<std::pair<double, double>> seen;  // (downTime, eventTime) at each event
  const auto note = [&seen](const Finger& f) { seen.emplace_back(f.downTime, f.eventTime); };
  input.OnFingerDown.Add(note);
  input.OnFingerUp.Add(note);
  input.PressDown(1, {10, 10}, 0.030);  // landed 30 ms before the coming frame began
  input.PressDown(2, {20, 20});         // no stamp: at the frame's start
  world.Frame(0.1);
  input.Release(1, {10, 10}, 0.004);
  world.Frame(0.1);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_DOUBLE_EQ(seen[0].first, 0.6 - 0.030);
  EXPECT_DOUBLE_EQ(seen[1].first, 0.6);
  EXPECT_DOUBLE_EQ(seen[2].first, 0.6 - 0.030) << "the landing is kept to the end";
  EXPECT_DOUBLE_EQ(seen[2].second, 0.7 - 0.004);
}

TEST(TouchInput, MovesUpdatePositionsAndTheFrameDelta) {
  World world;
  TouchInput& input = engine::TouchInputOf(world);
  input.PressDown(1, {10.0f, 10.0f});
  input.PressDown(2, {500.0f, 10.0f});
  world.Frame(0.0);
  input.Move(2, {520.0f, 40.0f});
  input.Move(7, {1.0f, 1.0f});  // no such finger
  world.Frame(0.0);
  ASSERT_EQ(input.fingers().size(), 2u);
  EXPECT_EQ(input.fingers()[0].index, 1) << "fingers stay in the order they went down";
  const Finger& moved = input.fingers()[1];
  EXPECT_EQ(moved.screenPosition, glm::vec2(520.0f, 40.0f));
  EXPECT_EQ(moved.ScreenDelta(), glm::vec2(20.0f, 30.0f));
  EXPECT_EQ(moved.startScreenPosition, glm::vec2(500.0f, 10.0f));
  world.Frame(0.0);
  EXPECT_EQ(input.fingers()[1].ScreenDelta(), glm::vec2(0.0f)) << "the delta is per frame";
}

TEST(TouchInput, FingerDownListenersCountTheNewFingerAndRepeatsAreIgnored) {
  World world;
  TouchInput& input = engine::TouchInputOf(world);
  std::vector<std::size_t> countsAtDown;
  input.OnFingerDown.Add([&](const Finger&) { countsAtDown.push_back(input.fingers().size()); });
  EventLog log(input);
  input.PressDown(1, {0.0f, 0.0f});
  input.PressDown(2, {0.0f, 0.0f});
  input.PressDown(1, {9.0f, 9.0f});  // already down
  input.Release(5, {0.0f, 0.0f});    // never down
  world.Frame(0.0);
  EXPECT_THAT(countsAtDown, ElementsAre(1u, 2u));
  EXPECT_THAT(log.Take(), ElementsAre("Down 1", "Down 2", "Update 1", "Update 2"));
  EXPECT_EQ(input.FindFinger(1)->startScreenPosition, glm::vec2(0.0f));
}

TEST(TouchInput, OverTouchTargetIsAskedOfTheHookAtPressAndOnEveryMove) {
  World world;
  TouchInput& input = engine::TouchInputOf(world);
  input.PressDown(1, {10.0f, 10.0f});
  world.Frame(0.0);
  EXPECT_FALSE(input.FindFinger(1)->startedOverTouchTarget) << "without a canvas nothing takes touches";

  // A button covering the bottom 100 pixels.
  input.isOverTouchTarget = [](glm::vec2 p) { return p.y < 100.0f; };
  input.PressDown(2, {10.0f, 50.0f});
  world.Frame(0.0);
  input.Move(2, {10.0f, 400.0f});
  world.Frame(0.0);
  const Finger& f = *input.FindFinger(2);
  EXPECT_TRUE(f.startedOverTouchTarget);
  EXPECT_FALSE(f.overTouchTarget);
}

TEST(TouchInput, ASwitchedOffSourceHasNoFingersAndRaisesNothing) {
  World world;
  TouchInput& input = engine::TouchInputOf(world);
  EventLog log(input);
  input.PressDown(1, {0.0f, 0.0f});
  world.Frame(0.0);
  input.PressDown(2, {0.0f, 0.0f});  // queued, then dropped by the switch
  log.Take();

  input.SetEnabled(false);
  EXPECT_THAT(input.fingers(), IsEmpty()) << "fingers go at once, not at the next frame";
  input.PressDown(3, {0.0f, 0.0f});
  world.Frame(0.0);
  EXPECT_THAT(log.Take(), IsEmpty());

  // Back on: the finger held through the switch was forgotten, so its release is no tap.
  input.SetEnabled(true);
  input.Release(1, {0.0f, 0.0f});
  world.Frame(0.0);
  EXPECT_THAT(log.Take(), IsEmpty());
  EXPECT_THAT(input.fingers(), IsEmpty());
}

TEST(TouchInput, AListenerSwitchingTheSourceOffEndsTheFrameSafely) {
  World world;
  TouchInput& input = engine::TouchInputOf(world);
  input.OnFingerDown.Add([&input](const Finger&) { input.SetEnabled(false); });
  EventLog log(input);
  input.PressDown(1, {0.0f, 0.0f});
  input.PressDown(2, {0.0f, 0.0f});
  world.Frame(0.0);
  EXPECT_THAT(log.Take(), ElementsAre("Down 1")) << "the rest of the queue went with the switch";
  EXPECT_THAT(input.fingers(), IsEmpty());
}

}  // namespace
