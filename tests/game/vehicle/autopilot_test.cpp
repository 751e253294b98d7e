// The autopilot in the shipped race: it starts every run through the
// level-start screen, as a player does, and restarts from the level-end screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/app_settings.h"
#include "engine/data/content.h"
#include "engine/input/touch_input.h"
#include "game/core/game_controller.h"
#include "game/game_types.h"
#include "game/vehicle/autopilot.h"

namespace {

struct AutoPlay {
  std::vector<std::string> reports;  // one JSON line per finished run
  int touches = 0;                   // fingers that went down
  bool startedByItself = false;      // a run began before the first touch
};

AutoPlay PlayRaceScene(int runs) {
  game::RegisterGameTypes();
  engine::World world(1);
  world.SetService(std::make_unique<engine::Content>(world, engine::DefaultContentRoot()));
  engine::ContentOf(world).LoadScene("scenes/Race.scene.json");
  AutoPlay play;
  auto& pilot = world.CreateGameObject("Autopilot").AddComponent<game::Autopilot>();
  pilot.maxRuns = runs;
  pilot.onReport = [&play](const game::RunReport& run) { play.reports.push_back(run.ToJson().dump()); };
  engine::TouchInputOf(world).OnFingerDown.Add([&play](const engine::Finger&) { ++play.touches; });
  game::GameController::Instance(world)->OnGameStarted.Add([&play] {
    if (play.touches == 0) play.startedByItself = true;
  });
  for (int frame = 0; frame < 60 * 60 && !engine::AppSettingsOf(world).quitRequested; ++frame)
    world.Frame(1.0 / 60.0);
  EXPECT_EQ(world.log.ErrorCount(), 0);
  return play;
}

TEST(Autopilot, ChainsRunsThroughTheLevelStartScreenTheSameWayForTheSameSeed) {
  const AutoPlay first = PlayRaceScene(2);
  ASSERT_EQ(first.reports.size(), 2u);
  EXPECT_EQ(first.touches, 2) << "one tap on the level-start screen starts each run";
  EXPECT_FALSE(first.startedByItself) << "the race waits for the player";
  EXPECT_EQ(PlayRaceScene(2).reports, first.reports);
}

}  // namespace
