// The music: both loops begin on the second frame on the Music bus, the menu
// one heard; a run crossfades to the quieter race loop on the real clock, also
// through a pause, and the end of the run fades back. Loops nobody would hear
// (no device, the dummy driver, the sound off, the music volume at zero) are
// not made until someone would.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "game/core/game_controller.h"
#include "game/presentation/music_controller.h"
#include "tests/engine/audio/capture_analysis.h"

namespace {

using audio_test::ScopedEnv;

constexpr double kFrame = 1.0 / 60.0;

// A world with a session and the music, its mix on the driver named (none: no device at all). The disk
// driver records to a scratch file on the game clock, as a captured run does.
struct MusicWorld {
  explicit MusicWorld(std::optional<std::string> driver) {
    world.log.SetEcho(false);
    if (driver) {
      ScopedEnv name("SDL_AUDIODRIVER", *driver);
      ScopedEnv output("SDL_DISKAUDIOFILE", capture.string());
      EXPECT_TRUE(engine::AudioOf(world).Open(engine::AudioClock::Game)) << *driver;
    }
    world.BeginBatch();
    session = &world.CreateGameObject("Game").AddComponent<game::GameController>();
    engine::GameObject& go = world.CreateGameObject("Music");
    menu = &world.CreateGameObject("Menu", &go).AddComponent<engine::AudioSource>();
    race = &world.CreateGameObject("Race", &go).AddComponent<engine::AudioSource>();
    music = &go.AddComponent<game::MusicController>();
    music->menuMusic = menu;
    music->raceMusic = race;
    world.EndBatch();
  }
  ~MusicWorld() {
    engine::AudioOf(world).Close();
    std::filesystem::remove(capture);
  }

  const std::filesystem::path capture =
      std::filesystem::temp_directory_path() / ("music-" + std::to_string(::getpid()) + ".raw");
  engine::World world;
  game::GameController* session = nullptr;
  engine::AudioSource* menu = nullptr;
  engine::AudioSource* race = nullptr;
  game::MusicController* music = nullptr;
};

TEST(MusicController, BeginsOnTheSecondFrameAndCrossfadesWithTheRunOnRealTime) {
  MusicWorld m("disk");
  m.world.Frame(kFrame);
  EXPECT_FALSE(m.menu->clip) << "nothing is made before the first picture";
  m.world.Frame(kFrame);
  EXPECT_EQ(m.menu->clip, engine::FindClip("music_menu"));
  EXPECT_EQ(m.race->clip, engine::FindClip("music_race"));
  EXPECT_TRUE(m.menu->isPlaying() && m.race->isPlaying() && m.menu->loop && m.race->loop);
  EXPECT_EQ(m.menu->bus, engine::AudioBus::Music);
  EXPECT_EQ(m.menu->volume, m.music->menuVolume);
  EXPECT_EQ(m.race->volume, 0.0f);

  m.session->StartGame();
  m.world.time.SetPaused(true);  // the fade runs on through a pause, on real time
  for (int i = 0; i < 90; ++i) m.world.Frame(kFrame);
  EXPECT_EQ(m.menu->volume, 0.0f);
  EXPECT_EQ(m.race->volume, m.music->raceVolume);
  EXPECT_LT(m.music->raceVolume, m.music->menuVolume) << "the race's loop is the quieter";
  m.world.time.SetPaused(false);

  m.session->LostGame();
  for (int i = 0; i < 90; ++i) m.world.Frame(kFrame);
  EXPECT_EQ(m.menu->volume, m.music->menuVolume);
  EXPECT_EQ(m.race->volume, 0.0f);
}

TEST(MusicController, MakesNoLoopNobodyWouldHearAndBeginsOnceSomeoneWould) {
  struct Case {
    const char* what;
    std::optional<std::string> driver;
    std::function<void(engine::AudioMixer&)> silence, unsilence;  // unsilence empty: nothing can be heard
  };
  const Case cases[] = {
      {"no device", std::nullopt, nullptr, nullptr},
      {"the dummy driver", "dummy", nullptr, nullptr},
      {"the sound off", "disk", [](engine::AudioMixer& a) { a.SetMuted(true); },
       [](engine::AudioMixer& a) { a.SetMuted(false); }},
      {"the music volume at zero", "disk",
       [](engine::AudioMixer& a) { a.SetBusVolume(engine::AudioBus::Music, 0.0f); },
       [](engine::AudioMixer& a) { a.SetBusVolume(engine::AudioBus::Music, 0.5f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MusicWorld m(c.driver);
    engine::AudioMixer& mixer = engine::AudioOf(m.world);
    if (c.silence) c.silence(mixer);
    for (int i = 0; i < 10; ++i) m.world.Frame(kFrame);
    EXPECT_FALSE(m.menu->clip || m.race->clip);
    EXPECT_FALSE(m.menu->isPlaying() || m.race->isPlaying());
    if (!c.unsilence) continue;
    c.unsilence(mixer);
    m.world.Frame(kFrame);
    EXPECT_EQ(m.menu->clip, engine::FindClip("music_menu"));
    EXPECT_TRUE(m.menu->isPlaying() && m.race->isPlaying());
  }
}

}  // namespace
