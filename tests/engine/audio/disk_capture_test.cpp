// The device end to end: the mix captured through SDL's disk driver on the game
// clock, and a device that cannot open.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "tests/engine/audio/capture_analysis.h"

namespace {

using audio_test::Capture;
using audio_test::ScopedEnv;

// Plays a generated sine through a device on SDL's disk driver and measures the raw file it
// leaves, then opens a mixer on a driver that does not exist and checks that the game carries on.
// In both tests the environment variables are set before the mixer opens. The first test reads the
// file only once the mixer is closed. Time moves in fixed steps of 1/60 s, so 30 frames make half
// a second of sound.
constexpr double kFrame = 1.0 / 60.0;

engine::AudioClip Sine(double hz) {  // one second, a whole number of periods: loops seamlessly
  std::vector<float> s(48000);
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / 48000.0));
  return engine::AudioClip::Make("sine", 48000, std::move(s));
}

TEST(AudioCapture, TheDiskDriverRecordsTheMixAtGamePace) {
  // A looping 440 Hz tone for half a second, an octave up for half a second, then stopped.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("capture-" + std::to_string(::getpid()) + ".raw");
  {
    // These must be set before Open, because SDL takes its driver and the disk driver's output
    // path from the environment.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    engine::World world;
    engine::AudioMixer& mixer = engine::AudioOf(world);
    ASSERT_TRUE(mixer.Open(engine::AudioClock::Game));
    EXPECT_TRUE(mixer.device()->capturing());
    auto& source = world.CreateGameObject("Tone").AddComponent<engine::AudioSource>();
    source.clip = Sine(440.0);
    source.loop = true;
    source.volume = 0.5f;
    source.Play();
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    // Twice the pitch reads the 440 Hz clip twice as fast, giving 880 Hz. Half of the one-second
    // clip is left here and lasts only 0.25 s at this pitch, so the section needs the loop.
    source.pitch = 2.0f;
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    source.Stop();
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    mixer.Close();
  }
  const Capture capture = Capture::Read(file, 48000);
  // Removed before the first assertion, since a failing ASSERT_GE returns at once and would leave
  // the file behind.
  std::filesystem::remove(file);
  ASSERT_GE(capture.seconds(), 1.5) << "every frame's share reached the file";
  // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354. The windows stay 0.05 s
  // clear of the changes at 0, 0.5 and 1.0 s.
  EXPECT_NEAR(capture.Rms(0.05, 0.45), 0.5 / std::numbers::sqrt2, 0.01);
  EXPECT_NEAR(capture.Frequency(0.05, 0.45), 440.0, 3.0);
  EXPECT_NEAR(capture.Rms(0.55, 0.95), 0.5 / std::numbers::sqrt2, 0.01);
  EXPECT_NEAR(capture.Frequency(0.55, 0.95), 880.0, 5.0);
  EXPECT_LT(capture.Rms(1.05, 1.45), 1e-6) << "a stopped source is silent";
}

TEST(AudioCapture, ADeviceThatCannotOpenLeavesTheMixRunningUnheardWithOneLine) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  engine::World world;
  engine::AudioMixer& mixer = engine::AudioOf(world);
  EXPECT_FALSE(mixer.Open(engine::AudioClock::Device));
  EXPECT_FALSE(mixer.isOpen());
  int lines = 0;
  for (const engine::LogEntry& e : world.log.Entries()) lines += e.tag == "AUDIO";
  EXPECT_EQ(lines, 1);
  auto& source = world.CreateGameObject("S").AddComponent<engine::AudioSource>();
  source.clip = Sine(100.0);
  source.Play();
  world.Frame(kFrame);
  EXPECT_TRUE(source.isPlaying());
  // The one line logged for the failed open must be below error level.
  EXPECT_EQ(world.log.ErrorCount(), 0);
}

}  // namespace
