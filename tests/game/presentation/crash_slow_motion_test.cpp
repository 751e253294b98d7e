// The slow-motion beat at the crash: slow for its hold on the real clock, back
// to the scale it found, and never in the way of another owner of the scale.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "game/presentation/crash_slow_motion.h"

namespace {

struct BeatScene {
  engine::World world;
  game::CrashSlowMotion* beat = nullptr;
  explicit BeatScene(float startScale) {
    world.time.SetTimeScale(startScale);
    beat = &world.CreateGameObject("Beat").AddComponent<game::CrashSlowMotion>();
    world.Frame(1.0 / 60.0);
  }
  void RealSeconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) world.Frame(1.0 / 60.0);
  }
};

TEST(CrashSlowMotion, SlowsForItsHoldThenEasesBackToTheScaleItFound) {
  BeatScene s(2.0f);  // a sped-up game keeps its speed after the beat
  game::CrashSlowMotion& beat = *s.beat;
  beat.Begin();
  EXPECT_FLOAT_EQ(s.world.time.timeScale(), 2.0f * beat.slowScale);
  s.RealSeconds(beat.holdDuration - 0.05f);
  EXPECT_FLOAT_EQ(s.world.time.timeScale(), 2.0f * beat.slowScale) << "the hold runs on the real clock";
  s.RealSeconds(0.05f + beat.recoverDuration * 0.5f);
  EXPECT_GT(s.world.time.timeScale(), 2.0f * beat.slowScale);
  EXPECT_LT(s.world.time.timeScale(), 2.0f);
  s.RealSeconds(beat.recoverDuration);
  EXPECT_FLOAT_EQ(s.world.time.timeScale(), 2.0f);
  EXPECT_FALSE(beat.IsRunning());
}

// The physics steps on these scales, so a beat must not depend on how long the session ran before it
// (a pause earlier in it, say): the scales of every frame are the same, bit for bit.
TEST(CrashSlowMotion, GivesTheSameScalesFrameForFrameHoweverLateInTheSessionItBegins) {
  const auto scalesAfter = [](float sessionSeconds) {
    BeatScene s(1.0f);
    s.RealSeconds(sessionSeconds);
    s.beat->Begin();
    std::vector<float> scales;
    for (int i = 0; i < 60 && s.beat->IsRunning(); ++i) {
      s.world.Frame(1.0 / 60.0);
      scales.push_back(s.world.time.timeScale());
    }
    return scales;
  };
  const std::vector<float> early = scalesAfter(0.5f);
  ASSERT_GT(early.size(), 30u) << "the beat lasts its hold and recovery";
  for (const float later : {7.0f, 33.3f, 95.0f}) EXPECT_EQ(scalesAfter(later), early) << later << " s in";
}

TEST(CrashSlowMotion, AScaleSetByAnotherOwnerDuringTheBeatIsLeftAlone) {
  BeatScene s(1.0f);
  s.beat->Begin();
  s.RealSeconds(0.1f);
  s.world.time.SetTimeScale(0.0f);  // a pause
  s.RealSeconds(2.0f);
  EXPECT_EQ(s.world.time.timeScale(), 0.0f);
  EXPECT_FALSE(s.beat->IsRunning());
}

}  // namespace
