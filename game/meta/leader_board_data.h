#pragma once
// LeaderBoardData: the made-up rivals of the leaderboard panel, a data asset
// (`data/leaderboard/*.asset.json`). `peopleList` is sorted by score, highest
// first, and a person's position in it is their rank. Nothing is fetched or
// stored: the panel works on a private copy, so the asset never changes.
//
// `dragrace leaderboard generate` and GenerateScores fill a list's scores
// from the range [minimumScore, maximumScore).
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/data/asset.h"

namespace game {

// One row's worth of leaderboard: who, how far, and where (zero-based; shown as rank + 1).
struct Person {
  std::string name;
  int score = 0;
  int rank = 0;

  void Reflect(engine::Reflector& r);
};

// The refusal of a range that cannot give `count` distinct scores from [min, max).
std::string IllegalRangeMessage(int min, int max, long long count);

class LeaderBoardData final : public engine::Asset {
 public:
  // --- Content
  std::vector<Person> peopleList;  // highest score first
  int minimumScore = 1;            // lowest score GenerateScores may draw
  int maximumScore = 9999;         // GenerateScores draws below this
  std::string data;                // designer's notes; not read by the game

  // --- Queries
  // The number of people scoring `score` or more: a tie goes below everyone with the same score,
  // a score above all gives 0, at or below the last gives the list length (also for an empty list).
  int GetRankForScore(int score) const;
  Person* GetPersonOfRank(int rank);  // the person at that list position, or nullptr outside the list

  // --- Changes
  // Inserts a person with `score` at GetRankForScore(score), renumbers every rank, and returns it.
  // The pointer stays valid until the list grows again.
  Person& CreatePerson(int score);
  void UpdateAllRanks();  // every person's rank = their list position

  // Draws distinct scores uniformly from [minimumScore, maximumScore) and gives them to the list,
  // highest first. Returns the error message, with nothing changed, when the range cannot supply
  // one distinct score per person; empty on success.
  std::string GenerateScores(engine::Random& random);

  void Reflect(engine::Reflector& r) override;
};

}  // namespace game
