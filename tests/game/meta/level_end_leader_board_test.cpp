// The leaderboard on the shipped level-end card: after a new best the player
// opens at the old best and climbs to the new one, in the card's feet, and a
// second card in the same session lists the player once.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/app_settings.h"
#include "game/core/game_controller.h"
#include "game/game_types.h"
#include "game/meta/leader_board_controller.h"
#include "game/vehicle/autopilot.h"
#include "tests/support/race_flow.h"

namespace {

// What the panel showed one frame after a lost game, and shortly after.
struct Shown {
  bool active = false;
  int from = -1;                  // playerCurrentScore
  int to = -1;                    // playerNewScore
  int playerRank = -1;            // when shown
  std::size_t listed = 0;         // entries of the panel's copy (the rivals and the player)
  bool movingAfterDelay = false;  // climbing 0.75 s later
};

TEST(LevelEndLeaderBoard, ANewBestClimbsFromTheOldBestInShownFeetAndEachCardListsThePlayerOnce) {
  game::RegisterGameTypes();
  engine::World world(1);
  world.log.SetEcho(false);
  test_support::LoadRaceScene(world);
  auto& pilot = world.CreateGameObject("Autopilot").AddComponent<game::Autopilot>();
  pilot.maxRuns = 2;
  pilot.buy = game::BuyPolicy::Cheapest;  // a fresh save's tutorial holds the second start for a gear level
  std::vector<double> distances;
  pilot.onReport = [&](const game::RunReport& run) { distances.push_back(run.distance_ft); };
  const std::vector<game::LeaderBoardController*> boards = world.FindAll<game::LeaderBoardController>(true);
  ASSERT_EQ(boards.size(), 1u);
  game::LeaderBoardController& board = *boards[0];
  const std::size_t rivals = board._leaderBoardData->peopleList.size();

  std::vector<Shown> shown;
  int lostFrame = -1;
  game::GameController::Instance(world)->OnGameLost.Add([&] { lostFrame = world.frameCount(); });
  for (int frame = 0; frame < 60 * 60 && !engine::AppSettingsOf(world).quitRequested; ++frame) {
    world.Frame(1.0 / 60.0);
    if (lostFrame < 0) continue;
    const int since = world.frameCount() - lostFrame;
    if (since == 1)
      shown.push_back({board.IsActive(), board.playerCurrentScore, board.playerNewScore,
                       board.player ? board.player->rank : -1,
                       board.data() ? board.data()->peopleList.size() : 0, false});
    if (since == 45) {
      shown.back().movingAfterDelay = board.IsMoving();
      lostFrame = -1;
    }
  }
  ASSERT_EQ(shown.size(), 2u);
  ASSERT_EQ(distances.size(), 2u);

  // The first throw is a best from nothing: the player opens at the bottom and climbs.
  EXPECT_TRUE(shown[0].active);
  EXPECT_EQ(shown[0].from, 0);
  EXPECT_EQ(shown[0].to, static_cast<int>(std::nearbyint(distances[0])));
  EXPECT_EQ(shown[0].playerRank, static_cast<int>(rivals));
  EXPECT_TRUE(shown[0].movingAfterDelay);

  // The second card starts at the first run's best and lists the player once.
  EXPECT_TRUE(shown[1].active);
  EXPECT_EQ(shown[1].from, shown[0].to);
  EXPECT_EQ(shown[1].listed, rivals + 1);
  const int second = static_cast<int>(std::nearbyint(distances[1]));
  EXPECT_EQ(shown[1].to, second > shown[1].from ? second : shown[1].from) << "no new best: no move";
  EXPECT_EQ(world.log.ErrorCount(), 0);
}

}  // namespace
