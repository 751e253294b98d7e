// A replay played again in a world of its own: an auto-played run whose app
// lost focus mid-race (the pause screen up, resumed by a tap on it) replays,
// through its file, to the same report line; without its focus lines it goes
// another way; and a replay is drawn (or not) as its session was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/app_events.h"
#include "engine/data/codecs.h"
#include "engine/input/touch_input.h"
#include "engine/render/renderer.h"
#include "engine/storage/prefs.h"
#include "game/core/game_manager.h"
#include "game/game_types.h"
#include "game/meta/replay_recorder.h"
#include "game/meta/replay_world.h"
#include "game/ui/pause_ui_controller.h"
#include "game/vehicle/autopilot.h"
#include "tests/support/race_flow.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

using test_support::ScratchDir;

// The first run of an auto-played session whose app goes away for a second in the car stage and comes
// back to the pause screen, whose resume button a finger then taps.
struct PausedRun {
  engine::World world{5};
  game::ReplayRecorder* recorder = nullptr;
  std::string report;

  PausedRun() {
    game::RegisterGameTypes();
    world.log.SetEcho(false);
    test_support::LoadRaceScene(world);
    recorder = &world.CreateGameObject("ReplayRecorder").AddComponent<game::ReplayRecorder>();
    recorder->session.seed = 5;
    recorder->session.bot = 0.9f;
    recorder->session.buy = "cheapest";
    auto& pilot = world.CreateGameObject("Autopilot").AddComponent<game::Autopilot>();
    pilot.successRate = 0.9f;
    pilot.buy = game::BuyPolicy::Cheapest;
    pilot.onReport = [this](const game::RunReport& run) { report = run.ToJson().dump(); };
    game::PauseUIController* pause = world.FindAll<game::PauseUIController>(true).front();
    const game::GameManager* race = game::GameManager::Instance(world);
    bool wentAway = false;
    for (int i = 0; i < 7200 && report.empty(); ++i) {
      if (!wentAway && race->ActiveStage() == game::RaceStage::Car && world.time.timeExact() > 6.0) {
        wentAway = true;
        // As the window does: between two frames, no frames while away.
        engine::AppEventsOf(world).OnFocusChanged.Invoke(false);
        engine::AppEventsOf(world).OnFocusChanged.Invoke(true);
        for (int k = 0; k < 60; ++k) Frame();
        EXPECT_TRUE(world.time.paused());
        Tap(*pause->resumeButton);
        EXPECT_FALSE(world.time.paused()) << "the tap on resume went on";
      }
      Frame();
    }
    for (int i = 0; i < 5; ++i) Frame();  // the replay needs the frames after the report's
    EXPECT_TRUE(wentAway) << "the run reached the car stage";
    EXPECT_EQ(world.log.ErrorCount(), 0);
  }
  void Frame() { world.Frame(1.0 / 60.0); }
  void Tap(engine::Component& target) {
    const glm::vec2 at(target.transform().position());  // a canvas's world units are the screen's pixels
    engine::TouchInputOf(world).PressDown(0, at);
    Frame();
    engine::TouchInputOf(world).Release(0, at);
    Frame();
  }
};

// The replay's first run as its autopilot reports it; empty when it never ended.
std::string Replayed(const game::Replay& replay, engine::World& player) {
  std::string error;
  std::unique_ptr<game::ReplayWorld> again = game::ReplayWorld::Start(replay, player, error);
  EXPECT_NE(again, nullptr) << error;
  if (!again) return {};
  std::string report;
  again->world().FindFirstActive<game::Autopilot>()->onReport = [&report](const game::RunReport& run) {
    if (report.empty()) report = run.ToJson().dump();
  };
  while (report.empty() && !again->over()) again->Step();
  return report;
}

TEST(ReplayWorld, ARunPausedByTheAppGoingAwayReplaysToTheSameReportLine) {
  PausedRun run;
  ASSERT_FALSE(run.report.empty());
  ScratchDir dir{"replay-world"};
  const fs::path file = dir.path / "paused.jsonl";
  ASSERT_TRUE(run.recorder->SoFar().Write(file));
  std::string error;
  std::optional<game::Replay> replay = game::Replay::Read(file, error);
  ASSERT_TRUE(replay) << error;
  const auto focus = [](const game::ReplayInput& in) {
    return in.kind == game::ReplayInput::Kind::Away || in.kind == game::ReplayInput::Kind::Back;
  };
  EXPECT_EQ(std::count_if(replay->inputs.begin(), replay->inputs.end(), focus), 2);
  EXPECT_EQ(Replayed(*replay, run.world), run.report);

  std::erase_if(replay->inputs, focus);
  EXPECT_NE(Replayed(*replay, run.world), run.report) << "the pause is what keeps it exact";
}

// A headless session culls only for those who listen and skips what only shows; what is seen is part of
// what the race does, so its replay must do the same, or a long session's replay goes another way.
TEST(ReplayWorld, PlaysUnderTheSameDrawingAsTheSessionItReplays) {
  game::RegisterGameTypes();
  for (const bool headless : {false, true}) {
    engine::World player(3);
    player.log.SetEcho(false);
    engine::RendererOf(player).cullWithoutListeners = !headless;
    engine::RendererOf(player).neverDrawn = headless;
    test_support::LoadRaceScene(player);
    std::string error;
    const std::unique_ptr<game::ReplayWorld> replay = game::ReplayWorld::Start(game::Replay{}, player, error);
    ASSERT_NE(replay, nullptr) << error;
    EXPECT_EQ(engine::RendererOf(replay->world()).neverDrawn, headless);
    EXPECT_EQ(engine::RendererOf(replay->world()).cullWithoutListeners, !headless);
  }
}

}  // namespace
