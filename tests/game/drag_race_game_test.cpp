// The game's command line: the engine's options and the game's own on one
// parser. Every malformed or out-of-range value (NaN and infinities included)
// is refused with exit code 2 before anything runs; good values arrive intact.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/app/command_line.h"
#include "game/drag_race_game.h"

namespace {

// Argument lists go through the real parser, and the tests look at the exit code it returns, where
// no value means that the program should go on. Parse builds a new game and parser for each call,
// so no option carries over from one list to the next. It puts a program name in front, as argv
// has one, and the pointers it collects stay valid because words lives until the function returns.
// The options are copied out, since the parser is gone after the call.
std::optional<int> Parse(std::vector<std::string> words, engine::AppOptions* options = nullptr) {
  game::DragRaceGame dragRace;
  engine::CommandLine line(dragRace);
  std::vector<const char*> argv{"dragrace"};
  for (const std::string& w : words) argv.push_back(w.c_str());
  const std::optional<int> code = line.Parse(static_cast<int>(argv.size()), argv.data());
  if (options) *options = line.options();
  return code;
}

TEST(DragRaceCommandLine, RefusesEveryMalformedOrOutOfRangeValueWithExitTwo) {
  // Several values sit right at a limit: 18446744073709551616 is 2^64, one more than a 64-bit seed
  // can hold, while the next test accepts 2^64 - 1.
  const std::vector<std::vector<std::string>> refused = {
      {"--fps", "nan"},
      {"--fps", "inf"},
      {"--fps", "0"},
      {"--fps", "1e9"},
      {"--time-scale", "nan"},
      {"--time-scale", "-inf"},
      {"--time-scale", "3.5"},
      {"--time-scale", "-1"},
      {"--bot", "nan"},
      {"--bot", "1.5"},
      {"--seed", "-1"},
      {"--seed", "18446744073709551616"},
      {"--seed", ""},
      {"--seed", "12x"},
      {"--seed", " 3"},
      {"--frames", "-1"},
      {"--frames", "nan"},
      {"--runs", "0"},
      {"--runs", "nan"},
      {"--buy", "everything"},
      {"--window", "10x10"},
      {"--safe-area", "90"},
      {"--safe-area", "-1,0"},
      {"--safe-area", "90;60"},
      {"--safe-area", "90,60,0"},
      {"--safe-area", "90,6e1"},
      {"--safe-area", "500,460"},  // nothing left of the 960-pixel window
      {"--app-version", ""},
      {"--screenshot-frame", "-2"},
      {"--no-such-option"},
      {"--record-fps", "0"},
      {"--record-frames", "0"},
      {"--record", "/dev/null"},
  };
  // Parse returns an optional, so a list that is wrongly accepted yields no value and fails the
  // comparison with 2 as well.
  for (const std::vector<std::string>& words : refused)
    EXPECT_EQ(Parse(words), 2) << words[0] << " " << words.back();
}

TEST(DragRaceCommandLine, GoodValuesReachTheEngineAndRunsMeanRunUntilDone) {
  engine::AppOptions options;
  EXPECT_EQ(Parse({"--headless", "--fps", "30", "--time-scale", "3", "--seed", "18446744073709551615",
                   "--bot", "0.5", "--runs", "2", "--window", "270x480", "--safe-area", "45,30"},
                  &options),
            std::nullopt);
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.fps, std::optional<double>(30.0));
  EXPECT_EQ(options.timeScale, 3.0f);
  EXPECT_EQ(options.seed, std::numeric_limits<std::uint64_t>::max());
  EXPECT_TRUE(options.untilQuit) << "--runs asks the headless loop to go on until the autopilot stops it";
  EXPECT_EQ(options.windowSize, glm::ivec2(270, 480));
  EXPECT_EQ(options.safeArea, glm::ivec2(45, 30));
  // Asking for help also ends the program before a run, but as a success: 0, neither 2 nor an
  // empty result.
  EXPECT_EQ(Parse({"--help"}), 0);

  // A separate object, so untilQuit here cannot be left over from the --runs case above.
  engine::AppOptions recording;
  EXPECT_EQ(
      Parse({"--headless", "--record", "shots", "--record-fps", "30", "--record-frames", "8"}, &recording),
      std::nullopt);
  EXPECT_TRUE(recording.untilQuit && recording.drawHeadless)
      << "headless recording draws and runs until it is done";
}

}  // namespace
