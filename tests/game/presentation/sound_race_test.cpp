// The race's sound, played through by the auto-play bot in the real race scene:
// the engine pitch against the needle, and the mix captured on the disk driver.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/storage/world_prefs.h"
#include "game/core/game_manager.h"
#include "game/game_types.h"
#include "game/presentation/motor_sound_controller.h"
#include "game/vehicle/autopilot.h"
#include "game/vehicle/vehicle_controller.h"
#include "tests/engine/audio/capture_analysis.h"
#include "tests/support/race_flow.h"

namespace {

using game::RaceStage;

constexpr double kFrame = 1.0 / 60.0;

// One frame of the run, as heard and seen after it.
struct Moment {
  double time = 0.0;  // real seconds since the mixer began: the capture's clock
  RaceStage stage = RaceStage::Launch;
  int gear = 0;
  float needle = 0.0f;  // normalised speed of the active gear
  float pitch = 0.0f;
  bool engineOn = false;
  bool oneShot = false;
};

// The race scene with a perfect bot, run from the start until `afterCrash` seconds past the crash.
class RaceRun {
 public:
  explicit RaceRun(std::optional<engine::AudioClock> clock = std::nullopt) {
    game::RegisterGameTypes();
    if (clock) engine::AudioOf(world).Open(*clock);
    engine::PrefsOf(world).SetFloat("settings_music_volume", 0.0f);  // the engine and the crash, heard alone
    test_support::LoadRaceScene(world);
    auto& pilot = world.CreateGameObject("Autopilot").AddComponent<game::Autopilot>();
    pilot.successRate = 1.0f;
    motor = world.FindFirstActive<game::MotorSoundController>();
    source = motor ? motor->GetComponent<engine::AudioSource>() : nullptr;
    game::GameManager::Request(world)->OnRaceStatusChanged.Add([this](RaceStage stage) {
      if (!stageSetAt.contains(stage)) stageSetAt[stage] = world.time.unscaledTimeExact();
    });
  }

  void Play(double afterCrash) {
    std::optional<double> crashedAt;
    while (!crashedAt || moments.back().time < *crashedAt + afterCrash) {
      world.Frame(kFrame);
      const auto* car = game::VehicleController::Request(world);
      const auto* manager = game::GameManager::Request(world);
      Moment m;
      m.time = world.time.unscaledTimeExact();
      m.stage = manager->ActiveStage();
      m.gear = car->currentGear;
      m.needle = car->GetActiveGear().CalculateNormalizedSpeed(car->GetSpeedMPH());
      m.pitch = source->pitch;
      m.engineOn = source->isPlaying();
      m.oneShot = source->isPlayingOneShot();
      moments.push_back(m);
      if (!crashedAt && m.stage == RaceStage::Driver) crashedAt = m.time;
      ASSERT_LT(m.time, 120.0) << "the bot never reached the wall";
    }
  }

  // The moment the stage was first set, or nullptr.
  const Moment* First(RaceStage stage) const {
    if (!stageSetAt.contains(stage)) return nullptr;
    auto it = std::find_if(moments.begin(), moments.end(),
                           [&](const Moment& m) { return m.time >= stageSetAt.at(stage); });
    return it == moments.end() ? nullptr : &*it;
  }

  engine::World world;
  game::MotorSoundController* motor = nullptr;
  engine::AudioSource* source = nullptr;
  std::vector<Moment> moments;
  std::map<RaceStage, double> stageSetAt;  // when each stage was first set (the moment's clock)
};

TEST(MotorSoundController, TheEngineStartsAtLaunchFollowsTheNeedleAndStopsAtTheCrash) {
  RaceRun run;
  ASSERT_NE(run.source, nullptr) << "the sound template puts the motor and its source in the race";
  run.Play(0.5);
  const Moment* launch = run.First(RaceStage::Launch);
  const Moment* car = run.First(RaceStage::Car);
  const Moment* crash = run.First(RaceStage::Driver);
  ASSERT_TRUE(launch && car && crash);

  // Launch: the start-up glide from 0.3 to 1 over half a second, then 1 until the start signal.
  EXPECT_TRUE(launch->engineOn);
  EXPECT_LT(launch->pitch, 0.4f);
  for (const Moment& m : run.moments) {
    if (m.stage == RaceStage::Launch && m.time > launch->time + 0.55) {
      ASSERT_FLOAT_EQ(m.pitch, 1.0f) << m.time;
    }
  }

  // Car: 0.8 at the bottom of each gear, 1.3 at its top, dropping back with the needle at every shift.
  int shifts = 0;
  float highest = 0.0f;
  for (std::size_t i = 1; i < run.moments.size(); ++i) {
    const Moment& m = run.moments[i];
    const Moment& before = run.moments[i - 1];
    if (m.stage != RaceStage::Car || before.stage != RaceStage::Car) continue;
    ASSERT_TRUE(m.engineOn) << m.time;
    ASSERT_GE(m.pitch, 0.8f);
    ASSERT_LE(m.pitch, 1.3f);
    highest = std::max(highest, m.pitch);
    if (m.gear != before.gear) {
      ++shifts;
      EXPECT_LT(m.pitch, before.pitch) << "the shift at " << m.time << " drops the revs";
    } else {
      ASSERT_NEAR(m.pitch, 0.8f + 0.5f * std::clamp(m.needle, 0.0f, 1.0f), 1e-4f) << m.time;
    }
  }
  EXPECT_GE(shifts, 2);
  EXPECT_GT(highest, 1.15f) << "the bot shifts high in each gear";

  // The crash: the engine stops, the crash one-shot plays.
  EXPECT_FALSE(crash->engineOn);
  EXPECT_TRUE(crash->oneShot);
  EXPECT_FLOAT_EQ(crash->pitch, 1.0f) << "back to the source's own pitch for the crash";
}

TEST(SoundCapture, AHeadlessRaceRecordsTheEngineFromTheCountdownToTheCrashThenTheCrash) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("race-mix-" + std::to_string(::getpid()) + ".raw");
  double launch = 0.0, crash = 0.0;
  {
    audio_test::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    audio_test::ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    RaceRun run(engine::AudioClock::Game);
    ASSERT_TRUE(engine::AudioOf(run.world).isOpen());
    run.Play(2.0);
    engine::AudioOf(run.world).Close();
    ASSERT_TRUE(run.First(RaceStage::Launch) && run.First(RaceStage::Driver));
    launch = run.First(RaceStage::Launch)->time;
    crash = run.First(RaceStage::Driver)->time;
  }
  const audio_test::Capture capture = audio_test::Capture::Read(file, 48000);
  std::filesystem::remove(file);
  // The capture starts at its first sound: the idling engine, from the first frame.
  ASSERT_GE(capture.seconds(), crash + 1.9);

  // The engine sounds in every quarter second from its start to the crash.
  std::vector<double> windows;
  for (double t = launch + 0.1; t + 0.25 < crash - kFrame; t += 0.25)
    windows.push_back(capture.Rms(t, t + 0.25));
  ASSERT_GE(windows.size(), 8u);
  std::sort(windows.begin(), windows.end());
  const double quietest = windows.front();
  const double engine = windows[windows.size() / 2];  // the median: shifts and wall bursts stand out above it
  const double impact = capture.Rms(crash, crash + 0.4);
  const double after = capture.Rms(crash + 1.5, crash + 1.9);
  RecordProperty("engine_quietest_rms", std::to_string(quietest));
  RecordProperty("engine_rms", std::to_string(engine));
  RecordProperty("crash_rms", std::to_string(impact));
  RecordProperty("after_rms", std::to_string(after));
  EXPECT_GT(quietest, 0.03) << "no gap in the engine";
  EXPECT_GT(impact, 1.5 * engine) << "the crash stands out over the running engine";
  EXPECT_LT(after, 0.1 * impact) << "the engine has stopped and the crash has died away";
}

}  // namespace
