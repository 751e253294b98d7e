#pragma once
namespace game {
void RegisterMetaTypes();  // the leaderboard panel, its rows, its level-end feed and the rivals asset
}
