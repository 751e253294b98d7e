// The sound-effect player: the duplicates rule, the saved sound setting, button clicks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/core/world.h"
#include "engine/storage/world_prefs.h"
#include "engine/ui/button.h"
#include "game/presentation/sound_controller.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

engine::AudioClip TwoSeconds() {
  // 96000 samples at 48000 a second make the two seconds that the timings below count on.
  return engine::AudioClip::Make("two", 48000, std::vector<float>(96000, 0.1f));
}

// Adding 0.5 rounds to the nearest whole frame, so a product that lands just under a whole number
// does not lose one: 2.5 s is 150 frames.
void RunFor(engine::World& world, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) world.Frame(kFrame);
}

// A sound effect has its own AudioSource on the controller's object until it is cleaned up, so
// this counts effects still held, including those that have already ended.
std::size_t Sources(const game::SoundController& sound) {
  return sound.gameObject().GetComponents<engine::AudioSource>().size();
}

TEST(SoundController, WithoutDuplicatesAClipPlaysAgainOnlyOnceItsSourceIsGone) {
  // A 2 s clip keeps its source for 3 s: a second call at once is dropped, a call after 3.5 s plays.
  engine::World world;
  auto& sound = world.CreateGameObject("Sound").AddComponent<game::SoundController>();
  const engine::AudioClip clip = TwoSeconds();
  sound.CreateSoundEffect(clip);
  sound.CreateSoundEffect(clip);
  EXPECT_EQ(Sources(sound), 1u);
  EXPECT_TRUE(sound.IsClipPlaying(clip));
  RunFor(world, 2.5);
  EXPECT_TRUE(sound.IsClipPlaying(clip)) << "ended at 2 s, still counted until 3 s";
  // Refused at 2.5 s although the clip has ended, because its source is still there. The refusal
  // does not prolong the wait: one second later, at 3.5 s, the source is gone.
  sound.CreateSoundEffect(clip);
  EXPECT_EQ(Sources(sound), 1u);
  RunFor(world, 1.0);
  EXPECT_FALSE(sound.IsClipPlaying(clip));
  sound.CreateSoundEffect(clip);
  EXPECT_EQ(Sources(sound), 1u);
  // The count of one could also be a leftover source; that it is playing shows it belongs to the
  // new call.
  EXPECT_TRUE(sound.gameObject().GetComponent<engine::AudioSource>()->isPlaying());
}

TEST(SoundController, WithDuplicatesEveryCallPlaysAndOffNothingDoes) {
  engine::World world;
  auto& sound = world.CreateGameObject("Sound").AddComponent<game::SoundController>();
  sound.enableDuplicateClips = true;
  const engine::AudioClip clip = TwoSeconds();
  sound.CreateSoundEffect(clip);
  sound.CreateSoundEffect(clip);
  EXPECT_EQ(Sources(sound), 2u);
  sound.SwitchSound(false);
  // Both calls come while the sound is off, the second with an empty clip, so the count stays at
  // the two sources made before.
  sound.CreateSoundEffect(clip);
  sound.CreateSoundEffect(engine::AudioClip());
  EXPECT_EQ(Sources(sound), 2u);
}

TEST(SoundController, TheSavedSettingDrivesTheMasterSwitchAndIsOn) {
  engine::World world;
  EXPECT_TRUE(game::SoundController::IsSoundEnabled(world)) << "on in a fresh save";
  auto& sound = world.CreateGameObject("Sound").AddComponent<game::SoundController>();
  EXPECT_FALSE(engine::AudioOf(world).muted());
  game::SoundController::SetSoundEnabled(world, false);
  EXPECT_EQ(engine::PrefsOf(world).GetInt(game::SoundController::kSoundEnabledKey, -1), 0);
  EXPECT_TRUE(engine::AudioOf(world).muted());
  // The static setter also reaches the controller already living in the world, so the saved value,
  // the mixer and isOn agree.
  EXPECT_FALSE(sound.isOn);

  // The next session starts from the stored choice.
  engine::World next;
  // A new world does not see the first one's setting here, so the choice is written by hand. It
  // has to be stored before the controller is added, because the checks below expect it to be
  // applied without a frame.
  engine::PrefsOf(next).SetInt(game::SoundController::kSoundEnabledKey, 0);
  auto& restored = next.CreateGameObject("Sound").AddComponent<game::SoundController>();
  EXPECT_FALSE(restored.isOn);
  EXPECT_TRUE(engine::AudioOf(next).muted());
  // The member overload has to drive the mixer just as the static one does.
  restored.SetSoundEnabled(true);
  EXPECT_TRUE(restored.isOn);
  EXPECT_FALSE(engine::AudioOf(next).muted());
}

TEST(SoundController, EveryButtonClicksWithTheClickSound) {
  engine::World world;
  auto& button = world.CreateGameObject("Play").AddComponent<engine::Button>();
  auto& sound = world.CreateGameObject("Sound").AddComponent<game::SoundController>();
  // Both clicks fall in the same frame, so without duplicates the second would be dropped and only
  // one source counted.
  sound.enableDuplicateClips = true;
  sound.clickSound = engine::FindClip("ui_click");
  world.Frame(kFrame);  // Start listens to the buttons
  button.Click();
  button.Click();
  EXPECT_EQ(Sources(sound), 2u);
  EXPECT_TRUE(sound.IsClipPlaying(sound.clickSound));
}

}  // namespace
