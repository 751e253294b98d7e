#pragma once
namespace game {
void RegisterLeaderBoardTypes();  // the leaderboard panel, its rows, its level-end feed and the rivals asset
}
