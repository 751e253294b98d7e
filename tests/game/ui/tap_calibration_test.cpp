// The beat-and-flash calibration's measurement: the median offset of the taps
// from their nearest beats, robust to a stray tap, clamped to the setting's range.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/player_settings.h"
#include "game/ui/tap_calibration.h"

namespace {

using game::TapCalibration;

// Starts at t = 10 s, then taps beat k + offsets[k].
int Measure(const std::vector<double>& offsets) {
  TapCalibration c;
  c.tapsNeeded = static_cast<int>(offsets.size());
  c.Tap(10.0);
  for (std::size_t k = 0; k < offsets.size(); ++k) c.Tap(c.BeatTime(static_cast<int>(k)) + offsets[k]);
  EXPECT_TRUE(c.done());
  return c.OffsetMs();
}

TEST(TapCalibration, MeasuresTheMedianOffsetOfTheTapsFromTheirBeats) {
  struct Case {
    std::vector<double> offsets;
    int expectedMs;
  } cases[] = {
      {std::vector<double>(10, 0.080), 80},
      {{0.075, 0.085, 0.078, 0.082, 0.080, 0.079, 0.081, 0.077, 0.083, 0.080}, 80},  // jitter
      {{0.080, 0.080, 0.080, 0.080, 0.080, 0.290, 0.080, -0.25, 0.080, 0.080}, 80},  // two stray taps
      {{0.010, 0.020, 0.030, 0.040}, 25},     // even count: the middle two
      {std::vector<double>(10, -0.040), 0},   // early taps: no negative latency
      {std::vector<double>(10, 0.280), 250},  // nearer the next beat than this one would be -0.32: still late
  };
  for (const Case& c : cases) EXPECT_EQ(Measure(c.offsets), c.expectedMs);
}

TEST(TapCalibration, TheFirstTapStartsTheBeatAndTapsBeyondTheNeededAreIgnored) {
  TapCalibration c;
  c.tapsNeeded = 2;
  EXPECT_EQ(c.LastBeatAt(100.0), -1) << "no beat before the start";
  c.Tap(1.0);
  EXPECT_TRUE(c.started());
  EXPECT_EQ(c.tapsTaken(), 0);
  EXPECT_DOUBLE_EQ(c.BeatTime(0), 1.0 + c.leadIn);
  EXPECT_EQ(c.LastBeatAt(c.BeatTime(0) - 0.01), -1);
  EXPECT_EQ(c.LastBeatAt(c.BeatTime(3) + 0.01), 3);
  c.Tap(c.BeatTime(0) + 0.05);
  c.Tap(c.BeatTime(1) + 0.05);
  c.Tap(c.BeatTime(2) + 0.2);
  EXPECT_EQ(c.tapsTaken(), 2);
  EXPECT_EQ(c.OffsetMs(), 50);
}

}  // namespace
