// `dragrace prefs` as a tester types it: one session of commands against one
// data folder, each run reopening the save, with exit code, output and error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/prefs_tool.h"
#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;

// One command line and everything it must produce. Steps build on the save left by the ones before
// them.
struct Step {
  std::vector<std::string> args;
  int code = 0;
  std::string out;
  std::vector<std::string> errHas;  // fragments the error text must hold; none means it stays empty
};

std::string Joined(const std::vector<std::string>& words) {
  std::string line = "prefs";
  for (const std::string& w : words) line += " " + w;
  return line;
}

TEST(PrefsTool, CommandsReadAndEditTheSaveInTheDataFolder) {
  // The random part keeps runs from sharing a save. The data folder sits one level below it and
  // does not exist yet, so the first list also covers a missing folder.
  const fs::path dataDir =
      fs::temp_directory_path() / ("prefs_tool_test_" + std::to_string(std::random_device{}())) / "data";
  const std::string usage = "usage: dragrace prefs";
  // Order matters here: each get after refused sets shows that the old value survived. 2147483648
  // is one above the largest int, while -2147483648 is the smallest and is accepted; 1e39 is
  // beyond a float's range of about 3.4e38. The list comes out sorted by name, not in the order of
  // setting. Exit code 2 means the command was malformed, 1 that the name was not found.
  const Step steps[] = {
      {{"list"}, 0, "", {}},
      {{"set", "money", "int", "5"}, 0, "", {}},
      {{"get", "money"}, 0, "5\n", {}},
      {{"set", "money", "int", "5x"}, 2, "", {"'5x'", "int"}},
      {{"set", "money", "int", "2147483648"}, 2, "", {"'2147483648'", "int"}},
      {{"set", "money", "int", " 6"}, 2, "", {"' 6'", "int"}},
      {{"get", "money"}, 0, "5\n", {}},
      {{"set", "lives", "int", "-2147483648"}, 0, "", {}},
      {{"set", "volume", "float", "abc"}, 2, "", {"'abc'", "float"}},
      {{"set", "volume", "float", "nan"}, 2, "", {"'nan'", "float"}},
      {{"set", "volume", "float", "inf"}, 2, "", {"'inf'", "float"}},
      {{"set", "volume", "float", "1e39"}, 2, "", {"'1e39'", "float"}},
      {{"set", "volume", "float", "0.1"}, 0, "", {}},
      {{"set", "volume", "bool", "1"}, 2, "", {"'bool'"}},
      {{"set", "driver", "string", "Ann Lee"}, 0, "", {}},
      {{"get", "nobody"}, 1, "", {"'nobody'"}},
      {{"list"},
       0,
       "driver\tstring\tAnn Lee\nlives\tint\t-2147483648\nmoney\tint\t5\nvolume\tfloat\t0.1\n",
       {}},
      {{"delete", "nobody"}, 1, "", {"'nobody'"}},
      {{"delete", "driver"}, 0, "", {}},
      {{"get", "driver"}, 1, "", {"'driver'"}},
      {{"clear"}, 0, "", {}},
      {{"list"}, 0, "", {}},
      {{}, 2, "", {usage}},
      {{"frobnicate"}, 2, "", {usage}},
      {{"get"}, 2, "", {usage}},
      {{"set", "money", "int"}, 2, "", {usage}},
      {{"list", "extra"}, 2, "", {usage}},
  };
  engine::Log log;
  log.SetEcho(false);
  for (const Step& step : steps) {
    SCOPED_TRACE(Joined(step.args));
    // Fresh streams for every command, so text from one step cannot satisfy the next.
    std::ostringstream out, err;
    EXPECT_EQ(engine::RunPrefsTool(step.args, dataDir, out, err, log), step.code);
    EXPECT_EQ(out.str(), step.out);
    for (const std::string& fragment : step.errHas)
      EXPECT_NE(err.str().find(fragment), std::string::npos) << err.str();
    if (step.errHas.empty()) {
      EXPECT_EQ(err.str(), "");
    } else {
      // The first newline must also be the last character. For empty text both sides would be
      // npos, so it is the fragment check above that demands a message at all.
      EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << "one line: " << err.str();
    }
  }
  // Refusals belong in the error stream; none of them may count as an error in the log.
  EXPECT_EQ(log.ErrorCount(), 0);
  std::error_code ec;
  fs::remove_all(dataDir.parent_path(), ec);
}

// The folder does not exist beforehand, so its absence afterwards shows that the value is checked
// before anything is written.
TEST(PrefsTool, RefusedValueCreatesNoSave) {
  const fs::path dataDir =
      fs::temp_directory_path() / ("prefs_tool_test_" + std::to_string(std::random_device{}()));
  engine::Log log;
  log.SetEcho(false);
  std::ostringstream out, err;
  EXPECT_EQ(engine::RunPrefsTool({"set", "money", "int", "5x"}, dataDir, out, err, log), 2);
  EXPECT_FALSE(fs::exists(dataDir));
}

TEST(PrefsTool, AWriteThatCannotBeKeptFailsWithExitOne) {
  // The data folder is a file, so the save can only live in memory: nothing would outlive the command.
  const fs::path file =
      fs::temp_directory_path() / ("prefs_tool_test_" + std::to_string(std::random_device{}()));
  { std::ofstream{file}; }
  engine::Log log;
  log.SetEcho(false);
  // The first list spells out its type so that the loop can deduce its element type; the second
  // then converts to it. Both commands are well formed, so the exit code is 1 for the failed write
  // rather than 2.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"set", "money", "int", "5"}, {"clear"}}) {
    std::ostringstream out, err;
    EXPECT_EQ(engine::RunPrefsTool(args, file, out, err, log), 1) << Joined(args);
    EXPECT_NE(err.str().find("could not write"), std::string::npos) << err.str();
  }
  fs::remove(file);
}

}  // namespace
