// The designer's table of the analytics log: what it counts, and a torn last
// line (a crash mid-write) skipped and counted.
#include <gtest/gtest.h>

#include <sstream>

#include "game/services/events_summary.h"

namespace {

// Two sessions: a run through levels 1 and 2 with the tutorial, a crash and an upgrade; a run
// on level 2; then a third run cut off by a crash in the middle of a line.
constexpr const char* kLog = R"({"sdk":"social","event":"app_activated","time":0.0}
{"sdk":"publisher","event":"gameplay_started","time":1.0}
{"sdk":"publisher","event":"level_started","value":1.0,"time":1.0}
{"sdk":"publisher","event":"tutorial_step_started","name":"launch_tutorial","time":1.5}
{"sdk":"publisher","event":"tutorial_step_completed","time":2.0}
{"sdk":"publisher","event":"tutorial_step_started","name":"gear_tutorial","time":3.0}
{"sdk":"publisher","event":"level_completed","time":4.0}
{"sdk":"publisher","event":"level_started","value":2.0,"time":4.0}
{"sdk":"publisher","event":"design","name":"car_crashed_1_3","value":0.0,"time":9.0}
{"sdk":"publisher","event":"design","name":"level_end_interstitial","value":0.0,"time":12.0}
{"sdk":"publisher","event":"level_failed","time":12.0}
{"sdk":"publisher","event":"design","name":"Gear_upgrade","value":2.0,"time":13.0}
{"sdk":"social","event":"app_activated","time":0.0}
{"sdk":"publisher","event":"gameplay_started","time":1.0}
{"sdk":"publisher","event":"level_started","value":2.0,"time":1.0}
{"sdk":"publisher","event":"design","name":"car_crashed_1_3","value":0.0,"time":9.0}
{"sdk":"publisher","event":"design","name":"level_end_interstitial","value":1.0,"time":12.0}
{"sdk":"publisher","event":"level_failed","time":12.0}
{"sdk":"publisher","event":"gameplay_started","time":14.0}
{"sdk":"publisher","event":"level_sta)";

// Feeds a fixed event log through SummariseEvents, prints the result with PrintEventsSummary and
// compares both with hand-counted numbers, then drives RunEventsTool with bad arguments. The
// summary comes from a stream and the table goes to one, so the first test needs no file on disk.
// The numbers belong to the log text above: an event added there changes the totals here. The
// second test passes a folder path and two output streams, and checks exit codes and error text.
TEST(EventsSummary, CountsSessionsRunsLevelsStepsUpgradesCrashesAndSkipsATornLine) {
  std::istringstream log(kLog);
  const game::EventsSummary s = game::SummariseEvents(log);
  // Sessions follow the two app_activated lines and runs the three gameplay_started lines, so the
  // run begun at 14.0 adds a run but no session.
  EXPECT_EQ(s.sessions, 2);
  EXPECT_EQ(s.runsStarted, 3);
  EXPECT_EQ(s.runsFailed, 2);
  // Counted per run: the first run reaches levels 1 and 2, the second starts on level 2, which
  // gives one run for level 1 and two for level 2.
  EXPECT_EQ(s.runsReachingLevel, (std::map<int, int>{{1, 1}, {2, 2}}));
  EXPECT_EQ(s.tutorialSteps.at("launch_tutorial").started, 1);
  // The completed line carries no name, so it has to be credited to the step started before it.
  EXPECT_EQ(s.tutorialSteps.at("launch_tutorial").completed, 1);
  EXPECT_EQ(s.tutorialSteps.at("gear_tutorial").completed, 0);
  // One purchase is counted; the event's value of 2 is not added up.
  EXPECT_EQ(s.upgrades, (std::map<std::string, int>{{"Gear", 1}}));
  // The key is the pair of numbers at the end of car_crashed_1_3, printed below as level 1, wall
  // 3.
  EXPECT_EQ(s.crashes, (std::map<std::pair<int, int>, int>{{{1, 3}, 2}}));
  EXPECT_EQ(s.interstitialDecisions, 2);
  // Both interstitial events are decisions, but one has the value 1.0 and so counts as due.
  EXPECT_EQ(s.interstitialsDue, 1);
  // The torn line is among these 20 and is also the one skipped.
  EXPECT_EQ(s.lines, 20);
  EXPECT_EQ(s.skipped, 1);

  std::ostringstream table;
  game::PrintEventsSummary(s, table);
  EXPECT_NE(table.str().find("  runs started                       3\n"), std::string::npos) << table.str();
  EXPECT_NE(table.str().find("  level 1 wall 3                     2\n"), std::string::npos) << table.str();
  EXPECT_NE(table.str().find("  skipped (not an event)             1\n"), std::string::npos) << table.str();
}

TEST(EventsSummary, TheCommandNamesWhatItCannotDo) {
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* says;
  };
  const std::filesystem::path nowhere = std::filesystem::temp_directory_path() / "dragrace-no-such-folder";
  // Code 2 stands for a command line that makes no sense, code 1 for a correct command whose log
  // cannot be read.
  for (const Case& c :
       {Case{{}, 2, "no command"}, Case{{"list"}, 2, "unknown command \"list\""},
        Case{{"summary", "--frames"}, 2, "unexpected \"--frames\""}, Case{{"summary"}, 1, "cannot read"}}) {
    std::ostringstream out, err;
    EXPECT_EQ(game::RunEventsTool(c.args, nowhere, out, err), c.code);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
  }
}

}  // namespace
