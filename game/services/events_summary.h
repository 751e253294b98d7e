#pragma once
// The `dragrace events summary` command: a designer's table of what the
// analytics log (`<data-dir>/events.jsonl`, both SDK layers) recorded —
// sessions, runs started and failed, how many runs reached each level,
// tutorial steps started and completed, upgrades bought per parameter, crashes
// per wall and the level-end interstitial decisions.
//
// A run is everything from one "gameplay started" to the next; it reached
// every level it reported a start of. A line that is not an event (the torn
// last line of a crash mid-write) is skipped and counted. The words after
// `events`:
//   summary [--data-dir DIR]      DIR defaults to the program's data folder
// Exit codes: 0 done, 1 no readable events file, 2 bad usage.
#include <filesystem>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace game {

struct EventsSummary {
  struct Steps {
    int started = 0;
    int completed = 0;
  };
  long long lines = 0;    // lines read, skipped ones included
  long long skipped = 0;  // lines that are not events
  int sessions = 0;       // app activations
  int runsStarted = 0;
  int runsFailed = 0;
  std::map<int, int> runsReachingLevel;        // level number (1 = first) -> runs that played it
  std::map<std::string, Steps> tutorialSteps;  // by step name; a completion counts for the step last started
  std::map<std::string, int> upgrades;         // parameter name -> levels bought
  std::map<std::pair<int, int>, int> crashes;  // (level index, wall index) -> crashes
  int interstitialDecisions = 0;               // level ends asked
  int interstitialsDue = 0;                    // of which an interstitial was due
};

EventsSummary SummariseEvents(std::istream& events);
void PrintEventsSummary(const EventsSummary& summary, std::ostream& out);

int RunEventsTool(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                  std::ostream& out, std::ostream& err);

}  // namespace game
