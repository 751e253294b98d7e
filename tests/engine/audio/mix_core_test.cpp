// The sample-level mixer: rate, loops, overlapping voices, stop and the master switch.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/mix_core.h"

namespace {

// Feeds MixCore clips whose samples can be worked out by hand and compares the stereo output frame
// by frame. A test starts voices under ids it picks, pulls frames through Render, then reads what
// those frames left behind: positions, activity and the list of ended voices. The order of calls
// matters, because a render moves unpaused voices on and TakeEnded empties its list. Clips and
// mixer share one rate, so at pitch 1 a voice advances one sample per frame.
constexpr int kRate = 1000;  // small numbers keep the expected samples readable

engine::AudioClip Ramp(int length) {  // sample i holds i / length
  std::vector<float> s(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i)
    s[static_cast<std::size_t>(i)] = static_cast<float>(i) / static_cast<float>(length);
  return engine::AudioClip::Make("ramp", kRate, std::move(s));
}

engine::AudioClip Constant(float value, int length) {
  return engine::AudioClip::Make("constant", kRate,
                                 std::vector<float>(static_cast<std::size_t>(length), value));
}

// The buffer holds two floats per frame, one for each side, so frame k sits at 2 * k and 2 * k +
// 1.
std::vector<float> Render(engine::MixCore& core, int frames) {
  std::vector<float> out(2 * static_cast<std::size_t>(frames));
  core.Render(out.data(), frames);
  return out;
}

TEST(MixCore, PlaysAClipAtPitchTimesItsRateInterpolatingBetweenSamples) {
  // Even at pitch 2 the 100 frames use up only 200 of the 400 samples, so no voice reaches its
  // end. At pitch 0.5, frame 3 reads position 1.5, half way between 1/400 and 2/400, which is
  // 0.00375.
  for (float pitch : {0.5f, 1.0f, 2.0f, 1.3f}) {
    SCOPED_TRACE(pitch);
    engine::MixCore core(kRate);
    core.Start(1, Ramp(400), {.pitch = pitch});
    const std::vector<float> out = Render(core, 100);
    for (int k = 0; k < 100; ++k) {
      const float expected =
          static_cast<float>(k) * pitch / 400.0f;  // the ramp is linear, so interpolation is exact
      ASSERT_NEAR(out[2 * k], expected, 1e-5f) << "frame " << k;
      ASSERT_EQ(out[2 * k], out[2 * k + 1]) << "a mono clip sounds the same on both sides";
    }
    // Position is in seconds of the clip, not of output: 100 frames at pitch 2 pass 200 samples,
    // or 0.2 s.
    EXPECT_NEAR(core.Position(1), 100.0 * pitch / kRate, 1e-9);
  }
}

TEST(MixCore, ALoopWrapsFromItsLastSampleToItsFirstWithoutAGap) {
  // Ten periods of a sine fill the clip exactly; at a pitch that steps across the seam
  // between samples, the looped output must still be the same sine, with no jump.
  constexpr int kLength = 200;
  std::vector<float> s(kLength);
  // One period is 20 samples, so w is about 0.314 radians per sample. A straight line between
  // neighbours then misses the sine by at most 1 - cos(w / 2), about 0.012, which fits under the
  // 0.03 allowed below.
  const double w = 2.0 * std::numbers::pi * 10.0 / kLength;
  for (int i = 0; i < kLength; ++i) s[i] = static_cast<float>(std::sin(w * i));
  engine::MixCore core(kRate);
  constexpr float kPitch = 1.37f;
  core.Start(1, engine::AudioClip::Make("sine", kRate, s), {.pitch = kPitch, .loop = true});
  const std::vector<float> out = Render(core, 5 * kLength);
  double worst = 0.0;
  for (int k = 0; k < 5 * kLength; ++k)
    worst = std::max(worst, std::fabs(out[2 * k] - std::sin(w * k * kPitch)));
  EXPECT_LT(worst, 0.03) << "only the small error of linear interpolation, seam or not";
  EXPECT_TRUE(core.IsActive(1));
  // Wrapping round is not an ending, so a looped voice must not be reported.
  EXPECT_TRUE(core.TakeEnded().empty());
}

TEST(MixCore, ASixteenBitClipMixesWithinHalfAStepOfTheSameClipInFloats) {
  // A sine that falls between the steps, at full volume and quieter, looped at a pitch
  // that interpolates across the seam.
  constexpr int kLength = 300;
  std::vector<float> s(kLength);
  for (int i = 0; i < kLength; ++i) s[i] = 0.83f * static_cast<float>(std::sin(0.1 * i + 0.3));
  for (const float volume : {1.0f, 0.35f}) {
    SCOPED_TRACE(volume);
    engine::MixCore floats(kRate), steps(kRate);
    const engine::VoiceSettings settings{.volume = volume, .pitch = 1.37f, .loop = true};
    floats.Start(1, engine::AudioClip::Make("sine", kRate, s), settings);
    // The last argument of Make asks for 16-bit storage; everything else matches the float voice,
    // so any difference comes from the rounding.
    steps.Start(1, engine::AudioClip::Make("sine", kRate, s, true), settings);
    ASSERT_TRUE(steps.IsActive(1));
    const std::vector<float> a = Render(floats, 2 * kLength), b = Render(steps, 2 * kLength);
    float worst = 0.0f;
    for (std::size_t k = 0; k < a.size(); ++k) worst = std::max(worst, std::fabs(a[k] - b[k]));
    // Scaling by kClipFullScale turns the difference into steps. Rounding puts a sample off by at
    // most half a step, interpolating between two such samples cannot make that larger, and volume
    // shrinks it: 0.175 of a step at volume 0.35. The extra 1e-3 covers float error.
    EXPECT_LE(worst * engine::kClipFullScale, 0.5f * volume + 1e-3f);
    EXPECT_GT(worst, 0.0f) << "the steps are really 16-bit";
  }
}

TEST(MixCore, OverlappingVoicesAddUpAndAVoiceThatRunsOutIsReportedOnce) {
  engine::MixCore core(kRate);
  core.Start(1, Constant(0.25f, 50), {});
  core.Start(2, Constant(0.25f, 20), {.volume = 0.5f});
  const std::vector<float> out = Render(core, 60);
  // Frame 10 holds 0.25 + 0.25 * 0.5. Voice 2 lasts 20 frames and voice 1 lasts 50, so the frames
  // checked fall before, between and after the two endings.
  EXPECT_FLOAT_EQ(out[2 * 10], 0.375f) << "both sound";
  EXPECT_FLOAT_EQ(out[2 * 30], 0.25f) << "the short one has ended";
  EXPECT_FLOAT_EQ(out[2 * 55], 0.0f) << "both have ended";
  // Voice 2 ran out first, yet 1 is listed first: endings within one render are not listed by the
  // time they happened.
  EXPECT_EQ(core.TakeEnded(), (std::vector<engine::VoiceId>{1, 2}));
  EXPECT_TRUE(core.TakeEnded().empty());
  EXPECT_EQ(core.voiceCount(), 0u);
}

TEST(MixCore, AStoppedOrPausedVoiceIsSilent) {
  engine::MixCore core(kRate);
  core.Start(1, Constant(0.5f, 1000), {.loop = true});
  Render(core, 10);
  // Set takes a whole settings struct, and a field left out falls back to its default, so loop has
  // to be repeated here.
  core.Set(1, {.loop = true, .paused = true});
  for (float v : Render(core, 10)) ASSERT_EQ(v, 0.0f);
  EXPECT_NEAR(core.Position(1), 10.0 / kRate, 1e-9) << "a paused voice holds its place";
  core.Stop(1);
  for (float v : Render(core, 10)) ASSERT_EQ(v, 0.0f);
  EXPECT_FALSE(core.IsActive(1));
  EXPECT_TRUE(core.TakeEnded().empty()) << "a stop is not an ending";
}

TEST(MixCore, MuteSilencesEverythingWhileItPlaysOnAndRampsOverOneRender) {
  engine::MixCore core(kRate);
  core.Start(1, Constant(0.5f, 1000), {.loop = true});
  core.masterVolume = 0.5f;
  // This render is thrown away so that a ramp towards the new master volume cannot reach the next
  // one, which must hold a steady 0.5 * 0.5 = 0.25.
  Render(core, 10);
  EXPECT_FLOAT_EQ(Render(core, 10)[0], 0.25f) << "master volume";
  core.muted = true;
  const std::vector<float> ramp = Render(core, 10);
  EXPECT_GT(ramp[0], ramp[2 * 9]) << "fades out over the render rather than clicking";
  for (float v : Render(core, 10)) ASSERT_EQ(v, 0.0f);
  EXPECT_TRUE(core.IsActive(1));
  core.muted = false;
  // Unmuting ramps too, so the last of the ten frames is checked: by then the gain must be fully
  // back.
  EXPECT_FLOAT_EQ(Render(core, 10)[2 * 9], 0.25f);
}

TEST(MixCore, RenderingForNobodyMovesVoicesOnAsRenderingAloudDoes) {
  engine::MixCore aloud(kRate), unheard(kRate);
  for (engine::MixCore* core : {&aloud, &unheard}) {
    core->Start(1, Ramp(300), {.pitch = 1.5f, .loop = true});
    core->Start(2, Ramp(100), {});
  }
  Render(aloud, 250);
  // A null buffer advances the voices without writing samples. After 250 frames voice 1 has moved
  // 375 samples and wrapped to 75, and voice 2 has run out at 100, so both the wrap and the ending
  // are compared.
  unheard.Render(nullptr, 250);
  EXPECT_NEAR(aloud.Position(1), unheard.Position(1), 1e-9);
  EXPECT_EQ(aloud.TakeEnded(), unheard.TakeEnded());
}

}  // namespace
