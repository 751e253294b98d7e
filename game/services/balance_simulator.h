#pragma once
// The balance simulator: `dragrace simulate` plays whole careers with the
// autopilot, many at once, and shows a designer how the economy unfolds.
//
// A career is one player: a fresh World with its own in-memory save, the race
// scene, and the autopilot playing `runs` runs with the player's skill (the
// bot's success rate, drawn per player from the range) and buying by the
// policy. Careers run in worker processes, one per core, that take the next
// career from a shared queue whenever they finish one, each streaming its rows
// to its own file; the files are merged into runs.csv in the players' order,
// so memory stays flat in the number of careers and the table does not depend
// on the number of workers. The statistics are then read back from runs.csv
// with fixed-size histograms. Nothing of a career is ever drawn, so its world
// skips the work that only shows (the canvases' layout, particles).
//
// Output in the folder: runs.csv (one row per run), summary.md, and the plots
// distance.png, money.png, level.png, upgrades.png, first_purchase.png.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/vehicle/autopilot.h"

namespace game {

struct SimulationSettings {
  int runs = 50;
  int players = 100;
  float skillMin = 0.5f, skillMax = 1.0f;
  BuyPolicy buy = BuyPolicy::Cheapest;
  std::uint64_t seed = 1;
  std::filesystem::path out;
  std::filesystem::path contentDir;
  // The game's time scale. Above 1 a run takes fewer frames, but the physics then takes longer steps, so
  // the runs are not the ones a player at scale 1 would see; 1 is the default.
  float timeScale = 1.0f;
  int workers = 0;  // processes; 0: one per core
};

// The world seed of a career (players count from 0): `dragrace --headless --bot SKILL --seed` with it and
// the player's skill from runs.csv plays that career's runs again.
std::uint64_t CareerSeed(std::uint64_t seed, int player);

// The columns of runs.csv, in order.
extern const std::vector<std::string> kSimulationColumns;

// Plays every career and writes runs.csv, summary.md and the plots; false (with a line on err) on failure.
bool RunSimulation(const SimulationSettings& settings, std::ostream& out, std::ostream& err);

// `dragrace simulate ...`: parses the words after the command's name; the exit code.
int RunSimulateTool(const std::vector<std::string>& words, const std::filesystem::path& contentDir,
                    std::ostream& out, std::ostream& err);

}  // namespace game
