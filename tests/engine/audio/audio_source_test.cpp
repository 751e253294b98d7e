// Sources in a World: with no device the mix runs unheard on the game clock,
// so clips start, loop and run out exactly as they would aloud.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace {

// The mix follows the game clock, so frame counts below convert straight to seconds: 15 frames are
// 0.25 s.
constexpr double kFrame = 1.0 / 60.0;

// Only the length matters to these tests: 0.5 s becomes 24000 zero samples, which run out like any
// others.
engine::AudioClip Silence(float seconds) {
  return engine::AudioClip::Make("quiet", 48000,
                                 std::vector<float>(static_cast<std::size_t>(seconds * 48000.0f), 0.0f));
}

void Frames(engine::World& world, int n) {
  for (int i = 0; i < n; ++i) world.Frame(kFrame);
}

// At pitch 2 the half-second clip lasts 0.25 s, exactly 15 frames. The checks stand at 14 and 16
// frames, either side of that edge, so rounding cannot tip them.
TEST(AudioSource, AClipPlaysForItsLengthTimesPitchAndALoopPlaysOn) {
  engine::World world;
  auto& once = world.CreateGameObject("Once").AddComponent<engine::AudioSource>();
  auto& looped = world.CreateGameObject("Loop").AddComponent<engine::AudioSource>();
  once.clip = looped.clip = Silence(0.5f);
  once.pitch = 2.0f;  // over in a quarter of a second
  looped.loop = true;
  once.Play();
  looped.Play();
  EXPECT_TRUE(once.isPlaying()) << "at once, before any frame is mixed";
  Frames(world, 14);  // 0.233 s
  EXPECT_TRUE(once.isPlaying());
  Frames(world, 2);  // 0.267 s
  EXPECT_FALSE(once.isPlaying());
  Frames(world, 60);
  EXPECT_TRUE(looped.isPlaying());
  // 14 + 2 + 60 = 76 frames are 1.267 s; time() is the place within the clip, so two whole loops
  // drop out and 0.267 is left.
  EXPECT_NEAR(looped.time(), std::fmod(76 * kFrame, 0.5), 0.001);
}

// isPlaying() speaks for the source's own clip only; its one-shots are asked about separately and
// are touched by neither Pause nor Stop.
TEST(AudioSource, StopAndPauseActOnTheClipWhileOneShotsPlayToTheirEnd) {
  engine::World world;
  auto& source = world.CreateGameObject("Car").AddComponent<engine::AudioSource>();
  source.clip = Silence(1.0f);
  source.loop = true;
  source.Play();
  source.PlayOneShot(Silence(0.2f));
  source.PlayOneShot(Silence(0.4f), 0.5f);
  source.PlayOneShot(engine::AudioClip());  // nothing to play
  Frames(world, 3);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  const float held = source.time();
  Frames(world, 3);
  EXPECT_FLOAT_EQ(source.time(), held) << "a paused clip holds its place";
  source.UnPause();
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPlayingOneShot());
  // With the six frames before, this makes 26, or 0.43 s, just past the longer one-shot's 0.4 s.
  // Twenty frames alone are 0.33 s, so the one-shots must have kept running through the pause.
  Frames(world, 20);  // 0.43 s
  EXPECT_FALSE(source.isPlayingOneShot());
  EXPECT_EQ(engine::AudioOf(world).voiceCount(), 0u);
}

// Four voices start, a clip and a one-shot for each source. Destroying a source ends both of its
// voices, while disabling one ends only its clip, so one voice remains.
TEST(AudioSource, DestroyingOrDisablingASourceSilencesIt) {
  engine::World world;
  auto& kept = world.CreateGameObject("Kept").AddComponent<engine::AudioSource>();
  auto& gone = world.CreateGameObject("Gone").AddComponent<engine::AudioSource>();
  for (engine::AudioSource* s : {&kept, &gone}) {
    s->clip = Silence(1.0f);
    s->Play();
    s->PlayOneShot(Silence(1.0f));
  }
  world.Destroy(gone.gameObject());
  kept.SetEnabled(false);
  // One frame is far shorter than the 1 s clips, so a missing voice was cut off and did not simply
  // run out.
  Frames(world, 1);
  EXPECT_FALSE(kept.isPlaying());
  EXPECT_EQ(engine::AudioOf(world).voiceCount(), 1u) << "only the kept source's one-shot";
}

TEST(AudioSource, PlayOnAwakeAndAPitchTween) {
  engine::World world;
  engine::GameObject& go = world.CreateGameObject("Engine");
  // The batch holds back the awakening until EndBatch, so clip and playOnAwake are set by the time
  // they are read. The source then plays before any frame has run.
  world.BeginBatch();
  auto& source = go.AddComponent<engine::AudioSource>();
  source.clip = engine::FindClip("engine");
  source.loop = true;
  source.playOnAwake = true;
  source.pitch = 0.3f;
  world.EndBatch();
  EXPECT_TRUE(source.isPlaying());
  // Linear from 0.3 to 1.0 over 0.5 s: after 15 frames, half the way, the pitch is 0.3 + 0.35 =
  // 0.65. One frame moves it by about 0.023, so the tolerance forgives a frame's offset. Thirty
  // frames more go past the end, where it must rest on the target.
  engine::TweenPitch(source, 1.0f, 0.5f).SetEase(engine::EaseKind::Linear);
  Frames(world, 15);
  EXPECT_NEAR(source.pitch, 0.65f, 0.03f);
  Frames(world, 30);
  EXPECT_FLOAT_EQ(source.pitch, 1.0f);
}

TEST(AudioMixer, MuteAndPauseHoldTheWholeMixWithoutStoppingIt) {
  engine::World world;
  engine::AudioMixer& mixer = engine::AudioOf(world);
  auto& source = world.CreateGameObject("S").AddComponent<engine::AudioSource>();
  source.clip = Silence(0.25f);
  source.Play();
  mixer.SetMuted(true);
  mixer.SetPaused(true);
  // A full second, four times the clip's length, so only the pause can keep it from ending.
  Frames(world, 60);
  EXPECT_TRUE(source.isPlaying()) << "paused: no time passes for the mix";
  EXPECT_FLOAT_EQ(source.time(), 0.0f);
  mixer.SetPaused(false);
  Frames(world, 16);
  EXPECT_FALSE(source.isPlaying()) << "muted, it still plays out";
  EXPECT_TRUE(mixer.muted());
}

}  // namespace

namespace {

TEST(AudioBus, AWorldPauseHoldsTheEffectsWhileMusicAndClicksPlayOn) {
  engine::World world;
  engine::AudioSource* sources[3] = {};
  const engine::AudioBus buses[] = {engine::AudioBus::Effects, engine::AudioBus::Music,
                                    engine::AudioBus::Interface};
  // Ten seconds outlast the 67 frames of this test, so no clip ends or wraps while times are
  // compared.
  for (int i = 0; i < 3; ++i) {
    sources[i] = &world.CreateGameObject("Source").AddComponent<engine::AudioSource>();
    sources[i]->clip = Silence(10.0f);
    sources[i]->bus = buses[i];
    sources[i]->Play();
  }
  Frames(world, 6);
  world.time.SetPaused(true);
  Frames(world, 1);  // the frame the pause begins in is mixed with the hold already
  const float held = sources[0]->time();
  const float music = sources[1]->time();
  Frames(world, 30);
  EXPECT_NEAR(sources[0]->time(), held, 1e-6) << "the car's sound waits behind the pause screen";
  EXPECT_NEAR(sources[1]->time(), music + 30 * kFrame, 0.002);
  // Both started together and neither was held, so they must still be in step.
  EXPECT_NEAR(sources[2]->time(), sources[1]->time(), 0.002);
  world.time.SetPaused(false);
  Frames(world, 30);
  EXPECT_NEAR(sources[0]->time(), held + 30 * kFrame, 0.002) << "and goes on from where it was";
}

TEST(AudioBus, VolumesAreClampedAndKeptPerBus) {
  engine::World world;
  engine::AudioMixer& mixer = engine::AudioOf(world);
  mixer.SetBusVolume(engine::AudioBus::Music, 0.25f);
  // Above the range, so it is stored as 1. Interface is never set and shows the starting volume,
  // untouched by its neighbours.
  mixer.SetBusVolume(engine::AudioBus::Effects, 3.0f);
  EXPECT_EQ(mixer.busVolume(engine::AudioBus::Music), 0.25f);
  EXPECT_EQ(mixer.busVolume(engine::AudioBus::Effects), 1.0f);
  EXPECT_EQ(mixer.busVolume(engine::AudioBus::Interface), 1.0f);
}

}  // namespace
