// The leaderboard panel: how many rows it builds and where, the player in the
// middle row, the climb that scrolls the rivals past the player's fixed row
// (recycling rows at both ends), the top of the list, and showing it again.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "game/game_types.h"
#include "game/meta/leader_board_controller.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A panel built in code: a window of `windowHeight` with rows of `rowHeight` (gap 10 by default).
struct Board {
  engine::World world;
  std::shared_ptr<game::LeaderBoardData> rivals = std::make_shared<game::LeaderBoardData>();
  game::LeaderBoardController* board = nullptr;

  explicit Board(const std::vector<int>& scores, float windowHeight = 500.0f, float rowHeight = 100.0f) {
    game::RegisterGameTypes();
    world.log.SetEcho(false);
    for (int score : scores) rivals->peopleList.push_back({"Rival " + std::to_string(score), score, 0});
    world.BeginBatch();
    engine::GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& panel = world.CreateGameObject("Leaderboard", &canvas);
    engine::EnsureRectTransform(panel);
    board = &panel.AddComponent<game::LeaderBoardController>();
    engine::GameObject& window = world.CreateGameObject("Window", &panel);
    engine::EnsureRectTransform(window).sizeDelta = {400.0f, windowHeight};
    window.AddComponent<engine::Mask>();
    engine::GameObject& row = world.CreateGameObject("Row", &panel);
    engine::EnsureRectTransform(row).sizeDelta = {380.0f, rowHeight};
    auto& node = row.AddComponent<game::LeaderBoardNode>();
    node.rankField = &world.CreateGameObject("Rank", &row).AddComponent<engine::Text>();
    node.nameField = &world.CreateGameObject("Name", &row).AddComponent<engine::Text>();
    node.scoreField = &world.CreateGameObject("Score", &row).AddComponent<engine::Text>();
    row.SetActive(false);
    board->mask = window.GetComponent<engine::RectTransform>();
    board->_rowTemplate = &node;
    board->_leaderBoardData.asset = rivals;
    board->playerName = "You";
    board->initOnStart = true;
    world.EndBatch();
    world.Frame(kFrame);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(kFrame);
  }
  float cell() const { return board->cellGapHeight; }
  // The shown rank (rank + 1) of each row, top to bottom; 0 for a row that shows nobody.
  std::vector<int> ShownRanks() const {
    std::vector<int> ranks;
    for (const auto& node : board->nodeList)
      ranks.push_back(node->currentPerson ? node->currentPerson->rank + 1 : 0);
    return ranks;
  }
  game::LeaderBoardNode* PlayerRow() const {
    for (const auto& node : board->mask->transform().children())
      if (auto* row = node->gameObject().GetComponent<game::LeaderBoardNode>(); row && row->isPlayer())
        return row;
    return nullptr;
  }
  int VisibleRows() const {
    int visible = 0;
    for (const auto& child : board->mask->transform().children())
      if (child->gameObject().activeSelf() && !child->gameObject().IsDestroying()) ++visible;
    return visible;
  }
};

// Twenty rivals, 200 down to 10 in steps of 10.
std::vector<int> TwentyRivals() {
  std::vector<int> scores;
  for (int s = 200; s >= 10; s -= 10) scores.push_back(s);
  return scores;
}

TEST(LeaderBoardController, WalkthroughShowingPutsThePlayerInTheMiddleRowAndTheClimbScrollsTheOthersPast) {
  std::vector<int> rivals = TwentyRivals();
  rivals.insert(rivals.end(), {5, 4, 3});  // a few below the player, so every row has someone
  Board b(rivals);                         // defaults: the player at 20, moving to 100
  b.board->Activate();

  // Six rows (500 / 100 + 1), one cell (row + gap) apart from half a cell above the window's top.
  ASSERT_EQ(b.board->nodeList.size(), 6u);
  EXPECT_FLOAT_EQ(b.cell(), 110.0f);
  for (int i = 0; i < 6; ++i)
    EXPECT_FLOAT_EQ(b.board->nodeList[static_cast<std::size_t>(i)]->y(),
                    250.0f + 55.0f - 110.0f * static_cast<float>(i));
  // 20 ties below the rival at 20: rank 19, shown 20, in row 3.
  EXPECT_EQ(b.board->player->rank, 19);
  EXPECT_EQ(b.ShownRanks(), (std::vector<int>{17, 18, 19, 20, 21, 22}));
  game::LeaderBoardNode* you = b.board->nodeList[3].get();
  ASSERT_EQ(b.PlayerRow(), you);
  EXPECT_EQ(you->nameField->text(), "You");
  const float home = you->y();

  // 100 ranks 11th (below the rival at 100): eight places up.
  b.board->MoveToNewScore();
  EXPECT_EQ(b.board->nodeList.size(), 6u) << "the moving row leaves the list, a spare takes its place";
  EXPECT_EQ(you->scoreField->text(), "100");
  // Above the player the rivals keep the window filled every frame; below it the player's old slot
  // travels down and out with them.
  auto topCovered = [&] {
    for (float y = 40.0f; y <= 245.0f; y += 5.0f) {
      bool covered = false;
      for (const auto& node : b.board->nodeList)
        covered = covered || (node->gameObject().activeSelf() && std::abs(node->y() - y) <= 55.0f);
      if (!covered) return false;
    }
    return true;
  };
  for (int frame = 0; frame < 60; ++frame) {  // halfway through the two-second scroll
    b.Frames(1);
    ASSERT_TRUE(topCovered()) << "frame " << frame;
  }
  EXPECT_FLOAT_EQ(you->y(), home) << "the player's row stays where it was";
  EXPECT_NEAR(you->transform().localScale().x, 1.2f, 1e-4f);
  EXPECT_GT(b.board->player->rank, 10);
  EXPECT_LT(b.board->player->rank, 19) << "the shown rank follows the rows passing by";

  for (int frame = 60; frame < 120; ++frame) {
    b.Frames(1);
    ASSERT_TRUE(topCovered()) << "frame " << frame;
  }
  b.Frames(40);  // the gap opens and the row is set down
  EXPECT_FALSE(b.board->IsMoving());
  EXPECT_EQ(b.board->player->rank, 11);
  EXPECT_EQ(you->rankField->text(), "12");
  EXPECT_FLOAT_EQ(you->y(), home);
  EXPECT_NEAR(you->transform().localScale().x, 1.0f, 1e-4f);
  // Rows that left at the bottom came back at the top with the rivals above: a run of ranks that
  // fills the window, the player between the rival at 100 and the one at 90 (now one place lower).
  ASSERT_EQ(b.board->nodeList.size(), 7u) << "the spare row stays until the panel is hidden";
  EXPECT_EQ(b.board->nodeList[2].get(), you);
  EXPECT_EQ(b.ShownRanks(), (std::vector<int>{10, 11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(b.board->nodeList[1]->currentPerson->score, 100);
  EXPECT_EQ(b.board->nodeList[3]->currentPerson->score, 90);
  for (int i = 0; i < 7; ++i)
    EXPECT_NEAR(b.board->nodeList[static_cast<std::size_t>(i)]->y(), 195.0f - 110.0f * static_cast<float>(i),
                0.01f);
}

TEST(LeaderBoardController, RowCountIsWindowOverRowRoundedHalfToEvenPlusOne) {
  struct Case {
    float window, row;
    std::size_t rows;
  };
  for (const Case& c : {Case{500, 100, 6}, Case{450, 100, 5}, Case{550, 100, 7}, Case{270, 80, 4}}) {
    Board b(TwentyRivals(), c.window, c.row);
    b.board->Activate();
    ASSERT_EQ(b.board->nodeList.size(), c.rows) << c.window << " / " << c.row;
    EXPECT_EQ(b.board->nodeList[c.rows / 2]->currentPerson, b.board->player)
        << "the player sits in row R / 2";
  }
}

TEST(LeaderBoardController, ReachingTheTopDuringAClimbHidesTheRowFallingOffTheBottom) {
  Board b({300, 200, 100});
  b.board->playerCurrentScore = 50;
  b.board->playerNewScore = 1000;
  b.board->Activate();
  EXPECT_EQ(b.ShownRanks(), (std::vector<int>{1, 2, 3, 4, 0, 0}));
  b.board->MoveToNewScore();
  b.Frames(200);
  EXPECT_EQ(b.board->player->rank, 0);
  EXPECT_EQ(b.PlayerRow()->rankField->text(), "1");
  // The three rivals below the player, the rows that fell off the bottom hidden, none shown twice.
  EXPECT_EQ(b.VisibleRows(), 4);
  std::vector<int> shown;
  for (int rank : b.ShownRanks())
    if (rank > 0) shown.push_back(rank);
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4}));
}

TEST(LeaderBoardController, ANewScoreThatPassesNobodyStillShowsOnThePlayersRow) {
  Board b({300, 100});
  b.board->playerCurrentScore = 0;
  b.board->playerNewScore = 100;  // ties the rival at 100: the place stays third
  b.board->Activate();
  b.board->MoveToNewScore();
  b.Frames(200);
  EXPECT_FALSE(b.board->IsMoving());
  EXPECT_EQ(b.board->player->rank, 2);
  ASSERT_NE(b.PlayerRow(), nullptr);
  EXPECT_EQ(b.PlayerRow()->scoreField->text(), "100");
}

TEST(LeaderBoardController, EachShowWorksOnAFreshCopySoThePlayerIsListedOnce) {
  Board b(TwentyRivals());
  for (int show = 0; show < 3; ++show) {
    b.board->Activate();
    b.Frames(1);
    b.board->Deactivate();
    b.Frames(1);
  }
  b.board->Activate();
  b.board->Activate();
  b.Frames(1);
  EXPECT_EQ(b.board->data()->peopleList.size(), 21u);
  EXPECT_EQ(b.rivals->peopleList.size(), 20u) << "the asset itself never changes";
  EXPECT_EQ(b.VisibleRows(), 5) << "six rows, the last beyond the list; the old rows are gone";
  b.board->Deactivate();
  b.Frames(1);
  EXPECT_TRUE(b.board->nodeList.empty());
  EXPECT_EQ(b.VisibleRows(), 0);
}

TEST(LeaderBoardController, ShortListsPlaceThePlayerWithoutCrashing) {
  Board empty({});
  empty.board->Activate();
  EXPECT_EQ(empty.board->player->rank, 0);
  EXPECT_EQ(empty.VisibleRows(), 1) << "only the player";
  empty.board->MoveToNewScore();  // still first: nothing moves
  EXPECT_FALSE(empty.board->IsMoving());

  Board one({60});
  one.board->Activate();
  EXPECT_EQ(one.ShownRanks(), (std::vector<int>{0, 0, 1, 2, 0, 0})) << "the rival, then the player in row 3";
  one.board->MoveToNewScore();
  one.Frames(200);
  EXPECT_EQ(one.board->player->rank, 0);
  EXPECT_EQ(one.PlayerRow()->rankField->text(), "1");
}

}  // namespace
