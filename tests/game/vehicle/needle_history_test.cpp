// Touches judged against the needle when the finger landed, less the player's
// tap latency: the history's answers on a table of moments, and the car's
// shift zones on a table of (needle path, event time, latency) cases, with a
// latency of 0 giving exactly the judgement of the touch's own frame.
#include <gtest/gtest.h>

#include "car_scene.h"
#include "engine/input/touch_input.h"
#include "game/core/player_settings.h"
#include "game/vehicle/needle_history.h"

namespace {

using game::NeedleHistory;
using game::Zone;

TEST(NeedleHistory, AnswersWithTheRecordInForceAtTheMomentWithinItsGear) {
  NeedleHistory h;
  h.Record(0.0, 0, 10.0f);
  h.Record(0.1, 0, 20.0f);
  h.Record(0.2, 0, 30.0f);
  h.Record(0.3, 1, 5.0f);
  h.Record(0.4, 1, 8.0f);
  struct Case {
    double when;
    int gear;
    float expected;
  } cases[] = {
      {0.25, 0, 30.0f},                   // between records: the earlier one
      {0.1, 0, 20.0f},                    // exactly on one
      {-1.0, 0, 10.0f},                   // before the history: the gear's first
      {0.35, 1, 5.0f},  {0.15, 1, 5.0f},  // before the gear was entered: its first record
      {9.0, 1, 8.0f},                     // after the last record: the latest
      {0.2, 2, 99.0f},                    // a gear never recorded: now
  };
  for (const Case& c : cases)
    EXPECT_EQ(h.SpeedAt(c.when, c.gear, 99.0f), c.expected) << c.when << " " << c.gear;
  EXPECT_EQ(NeedleHistory{}.SpeedAt(0.0, 0, 42.0f), 42.0f);
}

TEST(NeedleHistory, DropsTheOldestRecordsBeyondItsCapacity) {
  NeedleHistory h;
  for (std::size_t i = 0; i < NeedleHistory::kCapacity + 10; ++i)
    h.Record(static_cast<double>(i), 0, static_cast<float>(i));
  EXPECT_EQ(h.size(), NeedleHistory::kCapacity);
  EXPECT_EQ(h.SpeedAt(0.0, 0, -1.0f), 10.0f) << "the oldest kept";
  EXPECT_EQ(h.SpeedAt(40.5, 0, -1.0f), 40.0f);
}

// Drives gear 0 (0..60 mph at 30 mph/s; green 36..48, red 24..36 and 48..57) until the needle
// reaches `tapAtMph`, then lands a finger `secondsAgo` before the next frame with `latencyMs` set.
Zone ShiftZone(float tapAtMph, double secondsAgo, int latencyMs, float* speedAfter = nullptr) {
  vehicle_test::CarScene scene;
  game::PlayerSettingValues settings = game::PlayerSettingsOf(scene.world).values();
  settings.tapLatencyMs = latencyMs;
  game::PlayerSettingsOf(scene.world).Change(settings);
  scene.RunUntilCar();
  for (int i = 0; i < 600 && scene.car->GetSpeedMPH() < tapAtMph; ++i) scene.Frame(1.0 / 60.0);
  Zone judged = Zone::Neutral;
  int changes = 0;
  scene.car->OnGearChanged.Add([&](int, Zone zone) {
    judged = zone;
    ++changes;
    if (speedAfter) *speedAfter = scene.car->GetSpeedMPH();
  });
  engine::TouchInputOf(scene.world).PressDown(1, {100, 100}, secondsAgo);
  scene.Frame(1.0 / 60.0);
  EXPECT_EQ(changes, 1);
  return judged;
}

TEST(LatencyCorrectedShift, IsJudgedWhereTheNeedleStoodWhenTheFingerLandedLessTheLatency) {
  struct Case {
    float tapAtMph;
    double secondsAgo;
    int latencyMs;
    Zone expected;
  } cases[] = {
      {50.0f, 0.0, 0, Zone::Wrong},    // latency 0: the needle as the touch is handled
      {50.0f, 0.0, 100, Zone::Right},  // 100 ms back the needle was about 3 mph lower, in the green
      {50.0f, 0.05, 50, Zone::Right},  // the event's own age counts with the latency
      {50.0f, 0.05, 0, Zone::Wrong},   // ...but only when a latency is set
      {58.0f, 0.0, 0, Zone::Neutral},  // above the upper red
      {58.0f, 0.0, 100, Zone::Wrong},
      {40.0f, 0.0, 250, Zone::Wrong},    // 250 ms back: about 7.5 mph lower, in the lower red
      {20.0f, 0.0, 250, Zone::Neutral},  // before the first record of the gear: its first reading
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShiftZone(c.tapAtMph, c.secondsAgo, c.latencyMs), c.expected)
        << c.tapAtMph << " mph, " << c.secondsAgo << " s ago, " << c.latencyMs << " ms";
}

TEST(LatencyCorrectedShift, WithNoLatencyEqualsTheJudgementOfTheTouchsOwnFrame) {
  for (float tapAt : {30.0f, 47.5f, 52.0f}) {
    // The shift as it was always made: at the needle of the frame that handles the touch.
    vehicle_test::CarScene scene;
    scene.RunUntilCar();
    for (int i = 0; i < 600 && scene.car->GetSpeedMPH() < tapAt; ++i) scene.Frame(1.0 / 60.0);
    Zone direct = Zone::Neutral;
    float directSpeed = -1.0f;
    scene.car->OnGearChanged.Add([&](int, Zone zone) {
      direct = zone;
      directSpeed = scene.car->GetSpeedMPH();
    });
    scene.car->IncreaseGear();
    float touchedSpeed = -2.0f;
    EXPECT_EQ(ShiftZone(tapAt, 0.1, 0, &touchedSpeed), direct) << tapAt;
    EXPECT_EQ(touchedSpeed, directSpeed) << "the same effect on the same speed, to the bit";
  }
}

TEST(LatencyCorrectedShift, TouchesOnAButtonOrDuringAPauseAreNotTheCars) {
  vehicle_test::CarScene scene;
  scene.RunUntilCar();
  int changes = 0;
  scene.car->OnGearChanged.Add([&](int, Zone) { ++changes; });
  engine::TouchInput& touch = engine::TouchInputOf(scene.world);
  touch.isOverTouchTarget = [](glm::vec2) { return true; };
  touch.PressDown(1, {10, 10});
  scene.Frame(1.0 / 60.0);
  touch.isOverTouchTarget = nullptr;
  scene.world.time.SetPaused(true);
  touch.PressDown(2, {10, 10});
  scene.Frame(1.0 / 60.0);
  EXPECT_EQ(changes, 0);
  scene.world.time.SetPaused(false);
  touch.PressDown(3, {10, 10});
  scene.Frame(1.0 / 60.0);
  EXPECT_EQ(changes, 1);
}

}  // namespace
