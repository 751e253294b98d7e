// The tachometer clears the screen for the flight and comes back for the next countdown; the distance
// panel stays out of the countdown and comes in with the launch.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/stage_fader.h"
#include "tests/support/race_flow.h"

namespace {

TEST(StageFader, FadesOutWhenTheDriverIsThrownAndBackInAtTheNextCountdown) {
  engine::World world;
  world.log.SetEcho(false);
  world.BeginBatch();
  const test_support::RaceFlow flow = test_support::RaceFlow::Add(world);
  game::GameController& game = *flow.game;
  game::GameManager& manager = *flow.manager;
  game::GlobalActionController& actions = *flow.actions;
  engine::GameObject& dial = world.CreateGameObject("Dial");
  auto& group = dial.AddComponent<engine::CanvasGroup>();
  dial.AddComponent<game::StageFader>().fadeDuration = 0.25f;
  world.EndBatch();
  auto seconds = [&](float s) {
    // Time passes only in whole frames, so the cast drops any remainder; 0.5 s is 30 frames.
    for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) world.Frame(1.0 / 60.0);
  };

  game.StartGame();
  manager.StartCar();
  seconds(0.5f);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f) << "shown while the car races";

  actions.OnCarCrash.Invoke();
  // At 0.1 s the 0.25 s fade is still under way, so the alpha must lie between its ends. The next
  // 0.3 s bring the total to 0.4 s, well past the end.
  seconds(0.1f);
  EXPECT_GT(group.alpha, 0.0f) << "a fade, not a cut";
  EXPECT_LT(group.alpha, 1.0f);
  seconds(0.3f);
  EXPECT_FLOAT_EQ(group.alpha, 0.0f) << "hidden through the flight";

  // The run has to be lost before the level is reloaded for the next countdown. StartGame is not
  // called again, so the fader must come back on the reload alone.
  game.LostGame();
  game.ReloadLevel();
  seconds(0.4f);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f) << "back for the next countdown";
}

TEST(StageFader, AFaderHiddenInTheCountdownStartsHiddenAndComesInWithTheLaunch) {
  engine::World world;
  world.log.SetEcho(false);
  world.BeginBatch();
  engine::GameObject& flow = world.CreateGameObject("Game");
  auto& game = flow.AddComponent<game::GameController>();
  auto& manager = flow.AddComponent<game::GameManager>();
  flow.AddComponent<game::GlobalActionController>();
  engine::GameObject& panel = world.CreateGameObject("Distance");
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  auto& fader = panel.AddComponent<game::StageFader>();
  // The assignment replaces the whole list, so this fader hides in the Launch stage and in no
  // other. It is set before the batch ends and the first frame runs, because the very first alpha
  // depends on it.
  fader.hiddenIn = {game::RaceStage::Launch};
  world.EndBatch();

  world.Frame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(group.alpha, 0.0f) << "hidden from the first frame, with no fade out to watch";
  game.StartGame();
  // The game has started but the stage is still Launch until StartCar is called, so starting the
  // game must not bring the panel in.
  world.Frame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(group.alpha, 0.0f) << "still hidden in the countdown";
  manager.StartCar();
  // Thirty frames give the fade 0.5 s. This test keeps the default fadeDuration, so a default
  // longer than that would need more frames here.
  for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f) << "shown once the car races";
}

TEST(StageFader, WithoutACanvasGroupLogsOneLineAndDoesNothing) {
  engine::World world;
  world.log.SetEcho(false);
  // The world has no game controller or manager either, so the frame also has to pass without
  // them.
  world.CreateGameObject("Dial").AddComponent<game::StageFader>();
  world.Frame(1.0 / 60.0);
  int errors = 0;
  // The comparison adds 1 for an entry tagged UI and 0 for any other, so errors logged under other
  // tags would not show up in this count.
  for (const engine::LogEntry& e : world.log.Entries()) errors += e.tag == "UI";
  EXPECT_EQ(errors, 1);
}

}  // namespace
