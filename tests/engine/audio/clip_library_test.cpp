// The synthesized clips and how content names them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/data/codecs.h"

namespace {

// A clip's samples as -1..1 floats.
std::vector<float> Floats(const engine::AudioClip& clip) {
  std::vector<float> out(clip.sampleCount());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = clip.sample(i);
  return out;
}

float Rms(const std::vector<float>& s) {
  // Summed in double, since a long clip adds up many small squares; an empty clip gives 0 instead
  // of dividing by zero.
  double sum = 0.0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

TEST(ClipLibrary, EveryNamedClipIsMadeOnceAndSoundsWithinRange) {
  for (std::string_view name : engine::ClipNames()) {
    SCOPED_TRACE(name);
    const engine::AudioClip clip = engine::FindClip(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip, engine::FindClip(name)) << "the same samples on every lookup";
    EXPECT_EQ(clip.name(), name);
    EXPECT_EQ(clip.sampleRate(), engine::kClipSampleRate);
    const std::vector<float> s = Floats(clip);
    const auto [lo, hi] = std::minmax_element(s.begin(), s.end());
    // The larger of the two is the peak on either side of zero: a low of -0.8 and a high of 0.6
    // give 0.8.
    EXPECT_LE(std::max(-*lo, *hi), 0.9f) << "headroom for the mix";
    EXPECT_GT(Rms(s), 0.02f) << "audible";
    EXPECT_LT(std::fabs(s.front()), 0.05f) << "starts without a click";
  }
  // An unknown name gives an empty clip, which tests false, rather than an error.
  EXPECT_FALSE(engine::FindClip("trumpet"));
  EXPECT_GT(engine::FindClip("beep_go").length(), engine::FindClip("beep").length())
      << "the start signal is longer";
}

// Crossings of zero per second: a cheap reading of how bright a clip sounds.
float ZeroCrossingRate(const engine::AudioClip& clip) {
  const std::vector<float> s = Floats(clip);
  int crossings = 0;
  // Crossings count in both directions, so a plain 100 Hz tone reads about 200. Zero counts as
  // positive, so touching it from above is no crossing.
  for (std::size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
  // Per second, so that clips of different lengths can be compared.
  return static_cast<float>(crossings) / clip.length();
}

TEST(ClipLibrary, ARightShiftSoundsFarBrighterThanAWrongOneAndTheNeutralClickIsShortest) {
  const float right = ZeroCrossingRate(engine::FindClip("shift_right"));
  const float wrong = ZeroCrossingRate(engine::FindClip("shift_wrong"));
  EXPECT_GT(right, 3.0f * wrong) << right << " against " << wrong;
  EXPECT_LT(engine::FindClip("shift_neutral").length(), engine::FindClip("shift_wrong").length());
}

// When the loop wraps, the last sample is followed by the first. That step may be no larger than
// the steepest one inside the clip, or the seam would be heard as a click on every round.
TEST(ClipLibrary, TheEngineLoopJoinsItsEndToItsStartLikeAnyOtherStep) {
  const std::vector<float> s = Floats(engine::FindClip("engine"));
  float steepest = 0.0f;
  for (std::size_t i = 1; i < s.size(); ++i) steepest = std::max(steepest, std::fabs(s[i] - s[i - 1]));
  EXPECT_LE(std::fabs(s.front() - s.back()), steepest);
  EXPECT_NEAR(engine::FindClip("engine").length(), 1.0f, 1e-6f);
}

TEST(ClipLibrary, TheMusicLoopsAreFourBarsThatJoinTheirEndsToTheirStartsAndTheRaceOneIsQuieter) {
  // Sixteen beats at 100 a minute last 9.6 s, and at 120 a minute 8 s. A wrong tempo or a missing
  // bar shows up as a wrong length.
  struct Loop {
    const char* name;
    float seconds;  // four bars of four beats
  } loops[] = {{"music_menu", 16 * 60.0f / 100.0f}, {"music_race", 16 * 60.0f / 120.0f}};
  for (const Loop& loop : loops) {
    SCOPED_TRACE(loop.name);
    const std::vector<float> s = Floats(engine::FindClip(loop.name));
    EXPECT_NEAR(engine::FindClip(loop.name).length(), loop.seconds, 1e-4f);
    float steepest = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) steepest = std::max(steepest, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), steepest);
  }
  EXPECT_LT(Rms(Floats(engine::FindClip("music_race"))), Rms(Floats(engine::FindClip("music_menu"))))
      << "the race's loop sits under the engine";
}

// Preparing only starts the work; FindClip is what makes the result certain, so readiness is
// checked after it.
TEST(ClipLibrary, AClipMadeAheadOnAWorkerIsTheOneEveryLookupReturns) {
  engine::PrepareClip("music_race");
  engine::PrepareClip("music_race");  // asked again while it is being made: still one clip
  const engine::AudioClip clip = engine::FindClip("music_race");  // waits for the worker
  EXPECT_TRUE(engine::IsClipReady("music_race"));
  EXPECT_EQ(engine::FindClip("music_race"), clip);
  // Synthesized anew, apart from the stored clip, so the samples are compared and not the handles.
  // Giving both ends to std::equal makes a difference in length fail too.
  const engine::ClipData fresh = engine::SynthesizeClip("music_race");
  EXPECT_TRUE(std::equal(clip.pcm16().begin(), clip.pcm16().end(), fresh.pcm16.begin(), fresh.pcm16.end()))
      << "the worker makes the same samples";
  // An unknown name may be asked for ahead of time without harm: it never becomes ready and still
  // finds an empty clip.
  engine::PrepareClip("horn");
  EXPECT_FALSE(engine::IsClipReady("horn"));
  EXPECT_FALSE(engine::FindClip("horn"));
}

// One clip variable goes through all three reads, so the empty name must really clear what "crash"
// left there. An empty name is a valid way to say no clip and raises no issue; only an unknown
// name does.
TEST(ClipLibrary, ContentNamesClipsAndRejectsUnknownNames) {
  std::vector<engine::ContentIssue> issues;
  engine::ReadContext ctx;
  ctx.issues = &issues;
  engine::AudioClip clip;
  engine::Codec<engine::AudioClip>::Read(engine::Json("crash"), clip, ctx);
  EXPECT_EQ(clip, engine::FindClip("crash"));
  engine::Codec<engine::AudioClip>::Read(engine::Json(""), clip, ctx);
  EXPECT_FALSE(clip);
  // Checked before the last read, so that the single issue counted afterwards can only come from
  // "horn".
  EXPECT_TRUE(issues.empty());
  engine::Codec<engine::AudioClip>::Read(engine::Json("horn"), clip, ctx);
  ASSERT_EQ(issues.size(), 1u);
  // The fragment stops after the first two names, so clips added further down the list do not
  // break it, but a change to the first two does.
  EXPECT_NE(issues[0].ToString().find("no clip named \"horn\" (one of engine, crash"), std::string::npos)
      << issues[0].ToString();
}

}  // namespace
