// The music: both loops begin on the second frame on the Music bus, the menu
// one heard; a run crossfades to the quieter race loop on the real clock, also
// through a pause, and the end of the run fades back.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "game/core/game_controller.h"
#include "game/presentation/music_controller.h"

namespace {

TEST(MusicController, BeginsOnTheSecondFrameAndCrossfadesWithTheRunOnRealTime) {
  engine::World world;
  world.log.SetEcho(false);
  world.BeginBatch();
  auto& session = world.CreateGameObject("Game").AddComponent<game::GameController>();
  engine::GameObject& go = world.CreateGameObject("Music");
  auto& menu = world.CreateGameObject("Menu", &go).AddComponent<engine::AudioSource>();
  auto& race = world.CreateGameObject("Race", &go).AddComponent<engine::AudioSource>();
  auto& music = go.AddComponent<game::MusicController>();
  music.menuMusic = &menu;
  music.raceMusic = &race;
  world.EndBatch();

  world.Frame(1.0 / 60.0);
  EXPECT_FALSE(menu.clip) << "nothing is made before the first picture";
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(menu.clip, engine::FindClip("music_menu"));
  EXPECT_EQ(race.clip, engine::FindClip("music_race"));
  EXPECT_TRUE(menu.isPlaying() && race.isPlaying() && menu.loop && race.loop);
  EXPECT_EQ(menu.bus, engine::AudioBus::Music);
  EXPECT_EQ(menu.volume, music.menuVolume);
  EXPECT_EQ(race.volume, 0.0f);

  session.StartGame();
  world.time.SetPaused(true);  // the fade runs on through a pause, on real time
  for (int i = 0; i < 90; ++i) world.Frame(1.0 / 60.0);
  EXPECT_EQ(menu.volume, 0.0f);
  EXPECT_EQ(race.volume, music.raceVolume);
  EXPECT_LT(music.raceVolume, music.menuVolume) << "the race's loop is the quieter";
  world.time.SetPaused(false);

  session.LostGame();
  for (int i = 0; i < 90; ++i) world.Frame(1.0 / 60.0);
  EXPECT_EQ(menu.volume, music.menuVolume);
  EXPECT_EQ(race.volume, 0.0f);
}

}  // namespace
