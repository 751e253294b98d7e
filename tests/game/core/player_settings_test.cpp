// The player's settings: they round-trip through the save, bad stored values
// are clamped, the engine's part is applied the moment they change, and a kill
// right after the app loses focus loses nothing (the save never waits).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/core/app_events.h"
#include "engine/core/app_settings.h"
#include "engine/fx/haptics.h"
#include "engine/storage/world_prefs.h"
#include "game/core/player_settings.h"

namespace {

using game::PlayerSettingsOf;
using game::PlayerSettingValues;

// Removes the whole folder, so anything an earlier run left beside the save goes too. The returned
// file doesn't exist yet, and each test needs its own name.
std::filesystem::path FreshSave(const char* name) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir / "prefs.sqlite3";
}

// Used both to write and to compare. It must differ from the defaults in at least one field, or
// Change would announce nothing and the count of one would fail.
PlayerSettingValues Chosen() {
  PlayerSettingValues v;
  v.soundVolume = 0.3f;
  v.musicVolume = 0.0f;
  v.hapticStrength = 0.5f;
  v.leftHanded = true;
  v.reducedMotion = true;
  v.colorBlindZones = true;
  v.largerText = true;
  v.tapLatencyMs = 85;
  return v;
}

TEST(PlayerSettings, RoundTripThroughTheSaveAndApplyTheEnginesPartAtOnce) {
  const std::filesystem::path save = FreshSave("settings_round_trip");
  {
    engine::World world;
    world.log.SetEcho(false);
    // The save is put in place before the settings are first asked for, because their values are
    // read from it.
    world.SetService(engine::Prefs::OpenFile(save, world.log));
    EXPECT_EQ(PlayerSettingsOf(world).values(), PlayerSettingValues{})
        << "defaults before anything is stored";
    int heard = 0;
    PlayerSettingsOf(world).OnChanged.Add([&heard](const PlayerSettingValues&) { ++heard; });
    PlayerSettingsOf(world).Change(Chosen());
    // The same values a second time: the listener count must stay at one.
    PlayerSettingsOf(world).Change(Chosen());
    EXPECT_EQ(heard, 1) << "only a real change is announced";
    engine::AudioMixer& mixer = engine::AudioOf(world);
    // The one sound volume drives both the effects and the interface bus, while music has its own.
    EXPECT_FLOAT_EQ(mixer.busVolume(engine::AudioBus::Effects), 0.3f);
    EXPECT_FLOAT_EQ(mixer.busVolume(engine::AudioBus::Interface), 0.3f);
    EXPECT_FLOAT_EQ(mixer.busVolume(engine::AudioBus::Music), 0.0f);
    EXPECT_FLOAT_EQ(engine::HapticsOf(world).intensity, 0.5f);
    EXPECT_TRUE(engine::AppSettingsOf(world).reduceMotion);
    EXPECT_FLOAT_EQ(engine::AppSettingsOf(world).textScale, PlayerSettingValues::kLargerTextScale);
  }
  // The first world is gone by now, so the values compared below can come only from the file.
  engine::World reopened;
  reopened.log.SetEcho(false);
  reopened.SetService(engine::Prefs::OpenFile(save, reopened.log));
  EXPECT_EQ(PlayerSettingsOf(reopened).values(), Chosen());
  EXPECT_FLOAT_EQ(engine::AudioOf(reopened).busVolume(engine::AudioBus::Music), 0.0f) << "applied on reading";
}

TEST(PlayerSettings, ClampValuesOutOfRangeFromAHandEditedSave) {
  engine::World world;
  engine::Prefs& prefs = engine::PrefsOf(world);
  // These are stored before PlayerSettingsOf is first called, so the limits are tested on reading:
  // 7 becomes 1, -1 becomes 0, and the latency drops to its maximum.
  prefs.SetFloat("settings_sound_volume", 7.0f);
  prefs.SetFloat("settings_music_volume", -1.0f);
  prefs.SetInt("settings_tap_latency_ms", 100000);
  prefs.SetInt("settings_left_handed", 5);  // only 1 is on
  const PlayerSettingValues& v = PlayerSettingsOf(world).values();
  EXPECT_EQ(v.soundVolume, 1.0f);
  EXPECT_EQ(v.musicVolume, 0.0f);
  EXPECT_EQ(v.tapLatencyMs, PlayerSettingValues::kMaxTapLatencyMs);
  EXPECT_FALSE(v.leftHanded);
}

TEST(PlayerSettings, AKillRightAfterFocusLossLosesNothing) {
  const std::filesystem::path save = FreshSave("settings_kill");
  // The child is a separate process, so nothing it holds in memory reaches the parent; only the
  // file can carry the values across.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::World world;
    world.log.SetEcho(false);
    world.SetService(engine::Prefs::OpenFile(save, world.log));
    PlayerSettingsOf(world).Change(Chosen());
    engine::PrefsOf(world).SetInt("main_money", 1234);
    engine::AppEventsOf(world).OnFocusChanged.Invoke(false);  // the app goes to the background...
    // SIGKILL can't be caught, so no destructor, exit handler or buffer flush runs after this.
    // Whatever survives was already handed to the system.
    raise(SIGKILL);                                           // ...and the system ends it there
    // Reached only if raise fails. The parent then sees a normal exit and its WIFSIGNALED check
    // fails.
    _exit(0);
  }
  int status = 0;
  // Waits for the child's death before the save is opened again, so the two processes don't use
  // the file at once.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  engine::World after;
  after.log.SetEcho(false);
  after.SetService(engine::Prefs::OpenFile(save, after.log));
  EXPECT_EQ(PlayerSettingsOf(after).values(), Chosen());
  // Stored directly rather than through the settings, to show that other keys survive the kill
  // too.
  EXPECT_EQ(engine::PrefsOf(after).GetInt("main_money"), 1234);
}

}  // namespace
