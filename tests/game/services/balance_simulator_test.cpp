// The balance simulator end to end on a small batch: a row per run with the
// documented columns, a summary, and plots that hold a drawing (pixels probed
// inside the plot area, not just a white page).
#include <gtest/gtest.h>

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/content.h"
#include "game/game_types.h"
#include "game/services/balance_simulator.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Coloured (not grey) pixels in the inner part of the picture: the data, since the page, the grid, the
// frame and the text are all grey.
int ColouredPixelsInside(const fs::path& png) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  int coloured = 0;
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    for (int y = h / 8; y < h * 7 / 8; y += 2)
      for (int x = w / 8; x < w * 7 / 8; x += 2) {
        const unsigned char* p = data + y * stride + x * 4;  // B, G, R, unused
        coloured += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 40;
      }
  }
  cairo_surface_destroy(image);
  return coloured;
}

TEST(BalanceSimulator, WritesARowPerRunWithItsColumnsASummaryAndDrawnPlots) {
  game::RegisterGameTypes();
  const test_support::ScratchDir scratch("simulate-test");
  const fs::path& out = scratch.path;
  game::SimulationSettings s;
  s.runs = 3;
  s.players = 4;
  s.workers = 2;
  s.skillMin = 0.6f;
  s.skillMax = 1.0f;
  s.buy = game::BuyPolicy::Balanced;
  s.out = out;
  s.contentDir = engine::DefaultContentRoot();
  std::ostringstream said, errors;
  ASSERT_TRUE(game::RunSimulation(s, said, errors)) << errors.str();

  std::ifstream csv(out / "runs.csv");
  std::string header;
  std::getline(csv, header);
  std::string expected;
  for (const std::string& c : game::kSimulationColumns) expected += (expected.empty() ? "" : ",") + c;
  EXPECT_EQ(header, expected);
  int rows = 0;
  std::set<std::string> players;
  for (std::string line; std::getline(csv, line); ++rows) {
    EXPECT_EQ(std::count(line.begin(), line.end(), ','),
              static_cast<long>(game::kSimulationColumns.size() - 1))
        << line;
    players.insert(line.substr(0, line.find(',')));
  }
  EXPECT_EQ(rows, s.runs * s.players);
  EXPECT_EQ(players.size(), 4u) << "every career appears";

  EXPECT_TRUE(fs::file_size(out / "summary.md") > 0);
  for (const char* plot : {"distance.png", "money.png", "level.png", "upgrades.png", "first_purchase.png"})
    EXPECT_GT(ColouredPixelsInside(out / plot), 50) << plot << " holds more than a blank page and a grid";
}

// The cells of a runs.csv row, by column name.
std::map<std::string, std::string> Cells(const std::string& line) {
  std::map<std::string, std::string> cells;
  std::stringstream in(line);
  std::string cell;
  for (std::size_t i = 0; std::getline(in, cell, ',') && i < game::kSimulationColumns.size(); ++i)
    cells[game::kSimulationColumns[i]] = cell;
  return cells;
}

// The simulator must measure the game as it plays: one career, played again by the game's own headless bot
// with the career's seed and skill, reports the same runs.
TEST(BalanceSimulator, ACareerPlaysTheRunsTheHeadlessBotPlaysWithItsSeedAndSkill) {
  game::RegisterGameTypes();
  const test_support::ScratchDir scratch("simulate-career");
  const fs::path& out = scratch.path;
  game::SimulationSettings s;
  s.runs = 6;
  s.players = 2;
  s.workers = 1;
  s.skillMin = s.skillMax = 0.75f;
  s.buy = game::BuyPolicy::Cheapest;
  s.seed = 7;
  s.out = out;
  s.contentDir = engine::DefaultContentRoot();
  std::ostringstream said, errors;
  ASSERT_TRUE(game::RunSimulation(s, said, errors)) << errors.str();
  std::ifstream csv(out / "runs.csv");
  std::vector<std::map<std::string, std::string>> career;
  for (std::string line; std::getline(csv, line);)
    if (Cells(line)["player"] == "1") career.push_back(Cells(line));
  ASSERT_EQ(career.size(), 6u);

  const fs::path report = out / "bot.jsonl";
  const std::string command =
      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(DRAGRACE_BINARY) +
      "' --headless --bot 0.75 --buy cheapest --runs 6 --seed " + std::to_string(game::CareerSeed(7, 1)) +
      " --data-dir '" + out.string() + "' --report '" + report.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream bot(report);
  std::size_t run = 0;
  for (std::string line; std::getline(bot, line); ++run) {
    ASSERT_LT(run, career.size());
    const nlohmann::json played = nlohmann::json::parse(line);
    std::map<std::string, std::string>& simulated = career[run];
    SCOPED_TRACE("run " + std::to_string(run + 1));
    EXPECT_EQ(std::stoi(simulated["level"]), played["level_end"].get<int>() + 1);
    EXPECT_EQ(std::stoi(simulated["money"]), played["money"].get<int>());
    EXPECT_EQ(std::stoi(simulated["level_money"]), played["level_money"].get<int>());
    // The report rounds to hundredths of a foot and thousandths of a second.
    EXPECT_NEAR(std::stod(simulated["distance_ft"]), played["distance_ft"].get<double>(), 0.006);
    EXPECT_NEAR(std::stod(simulated["game_seconds"]), played["game_seconds"].get<double>(), 0.0006);
  }
  EXPECT_EQ(run, career.size());
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The workers take careers as they come free, so which worker plays which career changes from one
// simulation to the next; runs.csv must not.
TEST(BalanceSimulator, RunsCsvIsTheSameWhateverTheNumberOfWorkers) {
  game::RegisterGameTypes();
  game::SimulationSettings s;
  s.runs = 2;
  s.players = 5;
  s.skillMin = 0.2f;
  s.buy = game::BuyPolicy::Balanced;
  s.seed = 11;
  s.contentDir = engine::DefaultContentRoot();
  std::vector<std::string> tables;
  for (int workers : {1, 3}) {
    s.workers = workers;
    const test_support::ScratchDir scratch("simulate-workers");
    s.out = scratch.path;
    std::ostringstream said, errors;
    ASSERT_TRUE(game::RunSimulation(s, said, errors)) << errors.str();
    tables.push_back(ReadAll(s.out / "runs.csv"));
  }
  EXPECT_EQ(std::count(tables[0].begin(), tables[0].end(), '\n'), 1 + s.runs * s.players);
  EXPECT_EQ(tables[1], tables[0]);
}

TEST(BalanceSimulator, RefusesABadSkillRangeOrPolicyWithExitTwo) {
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"--runs", "1", "--players", "1", "--skill", "0.9..0.2", "--out", "x"},
        {"--runs", "1", "--players", "1", "--skill", "a..b", "--out", "x"},
        {"--runs", "1", "--players", "1", "--buy", "everything", "--out", "x"},
        {"--runs", "0", "--players", "1", "--out", "x"}}) {
    std::ostringstream out, err;
    EXPECT_EQ(game::RunSimulateTool(words, engine::DefaultContentRoot(), out, err), 2) << words[5];
    EXPECT_FALSE(err.str().empty());
  }
}

}  // namespace
