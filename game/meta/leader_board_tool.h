#pragma once
// The `dragrace leaderboard` command: makes a rivals asset for the
// leaderboard panel. The main program hands over the words after `leaderboard`:
//   generate FILE --count N --min A --max B [--seed S]
// writes a LeaderBoardData asset of N rivals, named from a built-in list and
// scored with distinct values drawn uniformly from [A, B) (seed S, default 1),
// highest first. A range that cannot give N distinct scores is refused with
// "Range A to B (B - A values), or count N is illegal".
// Exit codes: 0 written, 1 failed write, 2 bad usage or an illegal range.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "game/meta/leader_board_data.h"

namespace game {

// `count` rivals with scores drawn from [min, max); the error message instead when the range is illegal.
std::string GenerateRivals(LeaderBoardData& board, int count, std::uint64_t seed);

int RunLeaderBoardTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace game
