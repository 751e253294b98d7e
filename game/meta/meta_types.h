#pragma once
// Registers the meta features' components and data assets under their content
// names: the store (its items, screens, rewarded offer and pets' views) and the
// leaderboard (the panel, its rows, its level-end feed and the rivals asset), and
// the first-run tutorial.
namespace game {
void RegisterMetaTypes();  // idempotent
}
