/*
 * Keeps a list of people ordered by score, in which rank equals list position. CreatePerson asks
 * GetRankForScore for the slot, inserts there and renumbers; GenerateScores replaces the scores
 * and renumbers too. GetRankForScore reads the stored ranks, so the list must be sorted and
 * numbered before it is asked.
 */
#include "game/meta/leader_board_data.h"

#include "engine/data/reflector.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <utility>

namespace game {

std::string IllegalRangeMessage(int min, int max, long long count) {
  return "Range " + std::to_string(min) + " to " + std::to_string(max) + " (" +
         std::to_string(std::int64_t{max} - min) + " values), or count " + std::to_string(count) +
         " is illegal";
}

void Person::Reflect(engine::Reflector& r) {
  r.Field("name", name);
  r.Field("score", score);
  r.Field("rank", rank);
}

void LeaderBoardData::Reflect(engine::Reflector& r) {
  r.Field("peopleList", peopleList);
  r.Field("minimumScore", minimumScore);
  r.Field("maximumScore", maximumScore);
  r.Field("data", data);
}

int LeaderBoardData::GetRankForScore(int score) const {
  // The walk over adjacent pairs needs two entries; a shorter list is counted directly.
  if (peopleList.size() < 2)
    return static_cast<int>(std::count_if(peopleList.begin(), peopleList.end(),
                                          [score](const Person& p) { return p.score >= score; }));
  int result = -1;
  for (std::size_t i = 0; i + 1 < peopleList.size(); ++i) {
    const Person& above = peopleList[i];
    const Person& below = peopleList[i + 1];
    // With scores 90, 70, 50 ranked 0 to 2, a score of 95 takes the smallest rank it beats, 0. A
    // score of 70 passes the first pair and returns 2 at the second, below its equal. A score of
    // 40 beats nobody and ends at 3, the list length.
    if (above.score < score)
      result = result == -1 ? above.rank : std::min(result, above.rank);
    else if (below.score < score)
      return below.rank;
    if (below.score >= score) result = below.rank + 1;
  }
  return result;
}

Person* LeaderBoardData::GetPersonOfRank(int rank) {
  if (rank < 0 || rank >= static_cast<int>(peopleList.size())) return nullptr;
  return &peopleList[static_cast<std::size_t>(rank)];
}

Person& LeaderBoardData::CreatePerson(int score) {
  const int at = std::clamp(GetRankForScore(score), 0, static_cast<int>(peopleList.size()));
  // Insertion may move the whole list in memory, so Person pointers taken earlier must not be used
  // afterwards.
  auto it = peopleList.insert(peopleList.begin() + at, Person{.name = {}, .score = score, .rank = at});
  UpdateAllRanks();
  return *it;
}

void LeaderBoardData::UpdateAllRanks() {
  for (std::size_t i = 0; i < peopleList.size(); ++i) peopleList[i].rank = static_cast<int>(i);
}

std::string LeaderBoardData::GenerateScores(engine::Random& random) {
  const std::int64_t count = static_cast<std::int64_t>(peopleList.size());
  const std::int64_t values = std::int64_t{maximumScore} - minimumScore;
  if (minimumScore >= maximumScore || values < count)
    return IllegalRangeMessage(minimumScore, maximumScore, count);

  // A uniformly random subset of `count` values, one draw each: a value drawn twice keeps the upper
  // end of its draw range instead, which no earlier draw could reach.
  std::vector<int> drawn;
  std::unordered_set<int> taken;
  // For 3 scores from [1, 10), top runs through 7, 8 and 9. If the first draw gives 7 and the
  // second gives 7 again, the second keeps 8, which the first could not have drawn.
  for (std::int64_t i = maximumScore - count; i < maximumScore; ++i) {
    const int top = static_cast<int>(i);
    const int v = random.Range(minimumScore, top + 1);  // top < maximumScore: no overflow
    const int kept = taken.contains(v) ? top : v;
    taken.insert(kept);
    drawn.push_back(kept);
  }
  for (std::size_t i = drawn.size(); i > 1; --i)
    std::swap(drawn[i - 1], drawn[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);
  std::sort(drawn.begin(), drawn.end(), std::greater<>());
  // Only scores are replaced: names stay in their places, so the first person listed receives the
  // highest score.
  for (std::size_t i = 0; i < drawn.size(); ++i) peopleList[i].score = drawn[i];
  UpdateAllRanks();
  return {};
}

}  // namespace game
