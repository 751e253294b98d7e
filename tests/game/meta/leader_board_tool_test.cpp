// `dragrace leaderboard generate`: a rivals asset the game can load, and the
// refusal of a range that cannot give every rival a distinct score.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "game/meta/leader_board_tool.h"

namespace {

namespace fs = std::filesystem;

// Runs the tool inside the test process, with its arguments as strings and its output caught in
// string streams, then judges it by exit code, error text and the file it leaves. One test parses
// a generated asset and checks names, range and order; the other feeds it arguments it must turn
// down.
TEST(LeaderBoardTool, GenerateWritesNamedRivalsWithDistinctScoresHighestFirst) {
  const fs::path file =
      fs::temp_directory_path() / ("dragrace-rivals-" + std::to_string(::getpid()) + ".json");
  std::ostringstream out, err;
  ASSERT_EQ(game::RunLeaderBoardTool(
                {"generate", file.string(), "--count", "70", "--min", "100", "--max", "200", "--seed", "5"},
                out, err),
            0)
      << err.str();
  const nlohmann::json asset = nlohmann::json::parse(std::ifstream(file));
  // The asset is already parsed into memory, so the file can go before the checks and a failing
  // one leaves nothing behind.
  fs::remove(file);
  EXPECT_EQ(asset["type"], "LeaderBoardData");
  const auto& people = asset["peopleList"];
  ASSERT_EQ(people.size(), 70u);
  std::set<std::string> names;
  for (std::size_t i = 0; i < people.size(); ++i) {
    names.insert(people[i]["name"].get<std::string>());
    EXPECT_GE(people[i]["score"].get<int>(), 100);
    EXPECT_LT(people[i]["score"].get<int>(), 200);
    if (i > 0) {
      // Strictly falling scores are also distinct, so no separate set is needed as it is for the
      // names.
      EXPECT_LT(people[i]["score"].get<int>(), people[i - 1]["score"].get<int>());
    }
  }
  EXPECT_EQ(names.size(), 70u) << "past the built-in list the names repeat with a number";
}

TEST(LeaderBoardTool, AnIllegalRangeOrUsageExitsWithTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  for (const Case& c :
       {Case{{"generate", "x.json", "--count", "5", "--min", "10", "--max", "14"},
             "Range 10 to 14 (4 values), or count 5 is illegal"},
        Case{{"generate", "x.json", "--count", "-1", "--min", "10", "--max", "14"}, "or count -1 is illegal"},
        Case{{"generate", "--count", "3", "--min", "1", "--max", "9"}, "FILE"},
        Case{{"rename"}, "usage: dragrace leaderboard generate"}}) {
    std::ostringstream out, err;
    EXPECT_EQ(game::RunLeaderBoardTool(c.args, out, err), 2);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
  }
  // The refused cases name x.json in the working directory; one look after the loop covers them
  // together.
  EXPECT_FALSE(fs::exists("x.json"));
}

}  // namespace
