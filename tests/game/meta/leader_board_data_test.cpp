// The rivals list: where a score ranks, inserting the player, and drawing scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/meta/leader_board_data.h"

namespace {

// Builds rival lists in memory and compares ranking, insertion, score drawing and refusals with
// worked-out answers. The lists go in highest first or all equal, and the rank 0 given to each
// entry is a placeholder that UpdateAllRanks replaces before a test sees the list.
game::LeaderBoardData ListOf(const std::vector<int>& scores) {
  game::LeaderBoardData data;
  for (int score : scores) data.peopleList.push_back({"Rival " + std::to_string(score), score, 0});
  data.UpdateAllRanks();
  return data;
}

struct RankCase {
  std::vector<int> scores;
  int score;
  int rank;
};

// The rank is the number of scores at or above the given one: 300 against 500, 300, 300, 100
// counts three and ranks 3, while 50 counts all four and lands one past the last index.
TEST(LeaderBoardData, AScoreRanksBelowEveryoneWithAnEqualOrHigherScore) {
  const std::vector<RankCase> cases = {
      {{500, 300, 300, 100}, 300, 3},  // a tie goes below both 300s
      {{500, 300, 300, 100}, 600, 0},
      {{500, 300, 300, 100}, 100, 4},
      {{500, 300, 300, 100}, 50, 4},
      {{500, 300}, 400, 1},
      // Shorter lists, which the pairwise walk cannot handle, are counted.
      {{}, 10, 0},
      {{200}, 300, 0},
      {{200}, 200, 1},
      {{200}, 100, 1},
  };
  for (const RankCase& c : cases)
    EXPECT_EQ(ListOf(c.scores).GetRankForScore(c.score), c.rank)
        << c.scores.size() << " rivals, score " << c.score;
}

TEST(LeaderBoardData, CreatePersonInsertsAtTheRankAndRenumbersEveryone) {
  game::LeaderBoardData data = ListOf({500, 300, 100});
  game::Person& you = data.CreatePerson(300);
  EXPECT_EQ(you.rank, 2);
  ASSERT_EQ(data.peopleList.size(), 4u);
  // Comparing addresses shows that the returned reference is the entry inside the list and not a
  // copy, so it stays good only until the vector is changed again.
  EXPECT_EQ(&data.peopleList[2], &you);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(data.peopleList[static_cast<std::size_t>(i)].rank, i);
  EXPECT_EQ(data.GetPersonOfRank(3)->score, 100);
  EXPECT_EQ(data.GetPersonOfRank(4), nullptr);
  EXPECT_EQ(data.GetPersonOfRank(-1), nullptr);

  game::LeaderBoardData empty;
  EXPECT_EQ(empty.CreatePerson(20).rank, 0) << "an empty list takes the player at the top";
}

TEST(LeaderBoardData, GeneratedScoresAreDistinctInRangeAndHighestFirst) {
  game::LeaderBoardData data = ListOf(std::vector<int>(50, 0));
  engine::Random random(7);
  ASSERT_EQ(data.GenerateScores(random), "");
  std::vector<int> scores;
  for (const game::Person& p : data.peopleList) scores.push_back(p.score);
  EXPECT_TRUE(std::ranges::is_sorted(scores, std::greater<>()));
  EXPECT_EQ(std::set<int>(scores.begin(), scores.end()).size(), 50u);
  EXPECT_GE(scores.back(), 1);
  EXPECT_LT(scores.front(), 9999);

  game::LeaderBoardData again = ListOf(std::vector<int>(50, 0));
  engine::Random sameSeed(7);
  again.GenerateScores(sameSeed);
  EXPECT_EQ(again.peopleList[17].score, data.peopleList[17].score) << "the same seed draws the same scores";

  // A range exactly as large as the list uses every value once.
  game::LeaderBoardData full = ListOf({0, 0, 0, 0});
  // The maximum is exclusive: 10 to 14 offers 10, 11, 12 and 13 to four rivals. As every value is
  // used, it does not matter how far random has already advanced.
  full.minimumScore = 10;
  full.maximumScore = 14;
  ASSERT_EQ(full.GenerateScores(random), "");
  EXPECT_EQ(full.peopleList.front().score, 13);
  EXPECT_EQ(full.peopleList.back().score, 10);
}

TEST(LeaderBoardData, AnIllegalRangeIsRefusedWithItsMessageAndChangesNothing) {
  struct Case {
    int min, max, count;
    const char* message;
  };
  // The width is max minus min: 14 - 10 = 4 is too few for five rivals, and an empty or reversed
  // range is refused even when the list needs no scores.
  const std::vector<Case> cases = {
      {10, 14, 5, "Range 10 to 14 (4 values), or count 5 is illegal"},
      {20, 20, 1, "Range 20 to 20 (0 values), or count 1 is illegal"},
      {30, 10, 0, "Range 30 to 10 (-20 values), or count 0 is illegal"},
  };
  for (const Case& c : cases) {
    // The starting score 7 lies outside these ranges, so a score written before the refusal would
    // show.
    game::LeaderBoardData data = ListOf(std::vector<int>(static_cast<std::size_t>(c.count), 7));
    data.minimumScore = c.min;
    data.maximumScore = c.max;
    engine::Random random(1);
    EXPECT_EQ(data.GenerateScores(random), c.message);
    for (const game::Person& p : data.peopleList) EXPECT_EQ(p.score, 7);
  }
}

}  // namespace
