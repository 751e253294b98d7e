// The pause in the shipped race: a paused-and-resumed run reports exactly what
// an unpaused one does; losing focus pauses the game and the mix at once and
// coming back shows the pause screen; Escape pauses and resumes; there is no
// pause outside a run; and the tutorial's freeze survives a pause.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/app_events.h"
#include "engine/core/app_settings.h"
#include "engine/data/codecs.h"
#include "engine/input/keyboard.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/game_types.h"
#include "game/ui/pause_ui_controller.h"
#include "game/vehicle/autopilot.h"
#include "game/vehicle/vehicle_controller.h"
#include "tests/support/race_flow.h"

namespace {

using game::RaceStage;

// Holds one race scene driven by an autopilot that plays up to the given number of runs. Each
// finished run is stored as a JSON string, so a test can step frames, pause at a chosen moment and
// compare whole reports afterwards. The two pointers refer to components inside world and are
// valid only as long as it is.
struct Race {
  engine::World world{3};
  game::PauseUIController* pause = nullptr;
  game::GameManager* manager = nullptr;
  std::vector<std::string> reports;

  explicit Race(int runs) {
    game::RegisterGameTypes();
    world.log.SetEcho(false);
    test_support::LoadRaceScene(world);
    auto& pilot = world.CreateGameObject("Autopilot").AddComponent<game::Autopilot>();
    pilot.maxRuns = runs;
    pilot.buy = game::BuyPolicy::Cheapest;  // a fresh save's tutorial holds the second start for a gear level
    // The callback captures this, so a Race must stay where it was built; in a moved or copied one
    // the reports would still go to the first object.
    pilot.onReport = [this](const game::RunReport& run) { reports.push_back(run.ToJson().dump()); };
    const auto screens = world.FindAll<game::PauseUIController>(true);
    EXPECT_EQ(screens.size(), 1u);
    // EXPECT_EQ records a failure but does not leave the constructor, so the empty case is handled
    // here to keep front() from being called on an empty vector.
    pause = screens.empty() ? nullptr : screens.front();
    manager = game::GameManager::Instance(world);
  }
  void Frame() { world.Frame(1.0 / 60.0); }
  // Frames until `done` (or a minute of them); false when it never came.
  bool RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 3600; ++i) {
      if (done()) return true;
      Frame();
    }
    // The last Frame in the loop runs after the last check, so the condition is tested once more;
    // otherwise a condition met on exactly that frame would be reported as never met.
    return done();
  }
  bool InCar() const { return manager->ActiveStage() == RaceStage::Car; }
};

// Plays two runs and returns their reports. When a pause is wanted, it comes at the first frame
// found in the car stage after 6 s of game time, and lasts 120 frames that are still stepped but
// should add nothing to the race.
std::vector<std::string> PlayWithPause(bool pauseMidRun) {
  Race race(2);
  // Starting as true when no pause is wanted does two things: it keeps the pause block from
  // running and it satisfies the check after the loop.
  bool paused = !pauseMidRun;
  // The loop normally ends when a quit is requested; 60 * 60 = 3600 frames is only an upper bound.
  // The 120 paused frames are stepped in the inner loop and do not use up that bound.
  for (int i = 0; i < 60 * 60 && !engine::AppSettingsOf(race.world).quitRequested; ++i) {
    race.Frame();
    if (!paused && race.InCar() && race.world.time.timeExact() > 6.0) {
      paused = true;
      race.pause->Pause();
      EXPECT_TRUE(race.world.time.paused());
      for (int k = 0; k < 120; ++k) race.Frame();
      race.pause->Resume();
    }
  }
  EXPECT_TRUE(paused) << "the run reached the car stage";
  EXPECT_EQ(race.world.log.ErrorCount(), 0);
  return race.reports;
}

TEST(PauseInTheRace, APausedAndResumedRunReportsTheSameAsAnUnpausedOne) {
  const std::vector<std::string> straight = PlayWithPause(false);
  const std::vector<std::string> paused = PlayWithPause(true);
  ASSERT_EQ(straight.size(), 2u);
  ASSERT_EQ(paused.size(), 2u);
  for (std::size_t run = 0; run < 2; ++run) {
    engine::Json a = engine::Json::parse(straight[run]), b = engine::Json::parse(paused[run]);
    // Only the frames drawn differ: the pause's own, in the run it happened in.
    EXPECT_EQ(b["frames"].get<int>() - a["frames"].get<int>(), run == 0 ? 120 : 0);
    // The frame counts have been compared above and differ by 120 in the first run, so they are
    // removed before the reports are compared as a whole. A difference in any other field still
    // fails.
    a.erase("frames");
    b.erase("frames");
    EXPECT_EQ(b, a) << "run " << run + 1;
  }
}

TEST(PauseInTheRace, HoldsTheCarWhereItIs) {
  Race race(1);
  ASSERT_TRUE(race.RunUntil([&] { return race.InCar() && race.world.time.timeExact() > 6.0; }));
  game::VehicleController* car = game::VehicleController::Instance(race.world);
  race.pause->Pause();
  // Position and speed are read after Pause and compared without a tolerance, so even one small
  // physics step during the 30 frames would fail the test.
  const glm::vec3 where = car->transform().position();
  const float speed = car->GetSpeedMPH();
  for (int i = 0; i < 30; ++i) race.Frame();
  EXPECT_EQ(car->transform().position(), where);
  EXPECT_EQ(car->GetSpeedMPH(), speed);
}

TEST(PauseInTheRace, LosingFocusPausesTheGameAndTheMixAtOnceAndComingBackShowsThePause) {
  Race race(1);
  ASSERT_TRUE(race.RunUntil([&] { return race.InCar(); }));
  engine::AppEvents& app = engine::AppEventsOf(race.world);
  app.OnFocusChanged.Invoke(false);
  EXPECT_TRUE(race.world.time.paused()) << "before the next frame";
  EXPECT_TRUE(engine::AudioOf(race.world).paused());
  EXPECT_TRUE(race.pause->IsActive());
  app.OnFocusChanged.Invoke(true);
  race.Frame();
  EXPECT_FALSE(engine::AudioOf(race.world).paused()) << "the screens are heard again";
  EXPECT_TRUE(race.world.time.paused()) << "but the race waits for the player";
  EXPECT_TRUE(race.pause->IsActive());
  race.pause->Resume();
  EXPECT_FALSE(race.world.time.paused());
  EXPECT_FALSE(race.pause->IsActive());
}

TEST(PauseInTheRace, EscapePausesAndResumesOnlyWhileARunIsOn) {
  Race race(1);
  engine::Keyboard& keys = engine::KeyboardOf(race.world);
  // The press and the release each get a frame of their own, so two calls in a row are seen as two
  // separate presses and not as one key held down.
  const auto escape = [&] {
    keys.Press(engine::Key::Escape);
    race.Frame();
    keys.Release(engine::Key::Escape);
    race.Frame();
  };
  ASSERT_TRUE(race.RunUntil([&] { return race.manager->ActiveStage() == RaceStage::Launch; }));
  race.Frame();
  // The autopilot may already have started the game by this frame, and then Escape would rightly
  // pause it. The refusal is therefore checked only while the start screen is still up.
  if (!game::GameController::Instance(race.world)->IsGameStarted()) {
    escape();
    EXPECT_FALSE(race.world.time.paused()) << "no pause on the level-start screen";
  }
  ASSERT_TRUE(race.RunUntil([&] { return race.InCar(); }));
  escape();
  EXPECT_TRUE(race.pause->IsPaused());
  escape();
  EXPECT_FALSE(race.pause->IsPaused());
}

TEST(PauseInTheRace, TheTutorialsFreezeSurvivesAPause) {
  Race race(1);
  ASSERT_TRUE(race.RunUntil([&] { return race.InCar(); }));
  // The time scale and the pause are separate states. A scale of 0 plays the part of the
  // tutorial's freeze, so Resume must lift the pause without writing 1 back to the scale.
  race.world.time.SetTimeScale(0.0f);
  race.pause->Pause();
  race.pause->Resume();
  EXPECT_EQ(race.world.time.timeScale(), 0.0f);
  EXPECT_FALSE(race.world.time.paused());
}

}  // namespace
