/*
 * Tallies an analytics log, one JSON object per line, and prints the totals as a text table.
 * RunEventsTool checks the command's words, opens the log and passes the stream to
 * SummariseEvents, which feeds a Summariser line by line; PrintEventsSummary then formats the
 * result. The Summariser carries the open run's levels and the last started tutorial step from
 * line to line, so lines must arrive in the order they were logged. Finish must come last, since
 * it closes the open run and moves the totals out.
 */
#include "game/services/events_summary.h"

#include <charconv>
#include <fstream>
#include <iomanip>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/reflector.h"
#include "game/core/ad_facade.h"

namespace game {
namespace {

constexpr std::string_view kUsage = "usage: dragrace events summary [--data-dir DIR]";
constexpr std::string_view kUpgradeSuffix = "_upgrade";
constexpr std::string_view kCrashPrefix = "car_crashed_";

// "car_crashed_<level>_<wall>" -> (level, wall); false for any other name.
bool ParseCrash(std::string_view name, std::pair<int, int>& wall) {
  if (!name.starts_with(kCrashPrefix)) return false;
  name.remove_prefix(kCrashPrefix.size());
  const char* end = name.data() + name.size();
  auto [afterLevel, levelError] = std::from_chars(name.data(), end, wall.first);
  // The end test must precede the dereference, because a name such as "car_crashed_3" leaves
  // nothing after the level to read.
  if (levelError != std::errc() || afterLevel == end || *afterLevel != '_') return false;
  auto [afterWall, wallError] = std::from_chars(afterLevel + 1, end, wall.second);
  // The wall number must use up the rest of the name: "car_crashed_3_12" gives (3, 12), while
  // "car_crashed_3_12x" and "car_crashed_3_" are refused.
  return wallError == std::errc() && afterWall == end;
}

class Summariser {
 public:
  void Line(std::string_view text) {
    ++_summary.lines;
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so falls into the skipped count below.
    const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    if (!line.is_object() || !line.contains("event") || !line["event"].is_string()) {
      ++_summary.skipped;
      return;
    }
    const std::string& event = line["event"].get_ref<const std::string&>();
    const std::string name = line.value("name", std::string());
    if (event == "app_activated") {
      ++_summary.sessions;
    } else if (event == "gameplay_started") {
      // A start also ends the run before it, whether or not that run logged a failure, so its
      // levels are counted before the new run collects its own.
      EndRun();
      _inRun = true;
      ++_summary.runsStarted;
    } else if (event == "level_started") {
      if (line.contains("value") && line["value"].is_number()) _levels.insert(line["value"].get<int>());
    } else if (event == "level_failed") {
      ++_summary.runsFailed;
    } else if (event == "tutorial_step_started") {
      _lastStep = name;
      ++_summary.tutorialSteps[name].started;
    } else if (event == "tutorial_step_completed") {
      // The completion's own name is ignored. One that arrives before any step has started is
      // counted under the empty name, which the table prints as "(unnamed)".
      ++_summary.tutorialSteps[_lastStep].completed;
    } else if (event == "design") {
      Design(name, line.value("value", 0.0));
    }
  }

  EventsSummary Finish() {
    EndRun();
    return std::move(_summary);
  }

 private:
  void Design(const std::string& name, double value) {
    std::pair<int, int> wall;
    if (name == TarvoAdvManager::kInterstitialEvent) {
      // Every decision counts as a level end; an event without a value defaults to 0.0 and so is
      // not due.
      ++_summary.interstitialDecisions;
      if (value > 0.5) ++_summary.interstitialsDue;
    } else if (name.size() > kUpgradeSuffix.size() && name.ends_with(kUpgradeSuffix)) {
      ++_summary.upgrades[name.substr(0, name.size() - kUpgradeSuffix.size())];
    } else if (ParseCrash(name, wall)) {
      ++_summary.crashes[wall];
    }
  }

  // Adds one to each level the run started. The set holds a level once however often it was
  // restarted, and levels logged before the first run are dropped uncounted.
  void EndRun() {
    if (_inRun)
      for (int level : _levels) ++_summary.runsReachingLevel[level];
    _levels.clear();
    _inRun = false;
  }

  EventsSummary _summary;
  bool _inRun = false;
  std::set<int> _levels;  // level numbers the current run started
  std::string _lastStep;
};

void Row(std::ostream& out, std::string_view label, long long value) {
  out << "  " << std::left << std::setw(28) << label << std::right << std::setw(8) << value << "\n";
}

}  // namespace

EventsSummary SummariseEvents(std::istream& events) {
  Summariser summariser;
  for (std::string line; std::getline(events, line);) summariser.Line(line);
  return summariser.Finish();
}

void PrintEventsSummary(const EventsSummary& s, std::ostream& out) {
  out << "Sessions and runs\n";
  Row(out, "sessions", s.sessions);
  Row(out, "runs started", s.runsStarted);
  Row(out, "runs failed", s.runsFailed);
  out << "Levels reached (runs that played the level)\n";
  if (s.runsReachingLevel.empty()) out << "  none\n";
  for (const auto& [level, runs] : s.runsReachingLevel) Row(out, "level " + std::to_string(level), runs);
  out << "Tutorial steps" << std::string(23, ' ') << "started completed\n";
  if (s.tutorialSteps.empty()) out << "  none\n";
  for (const auto& [step, count] : s.tutorialSteps)
    out << "  " << std::left << std::setw(28) << (step.empty() ? "(unnamed)" : step) << std::right
        << std::setw(8) << count.started << std::setw(10) << count.completed << "\n";
  out << "Upgrades bought (levels)\n";
  if (s.upgrades.empty()) out << "  none\n";
  for (const auto& [parameter, levels] : s.upgrades) Row(out, parameter, levels);
  out << "Crashes per wall\n";
  if (s.crashes.empty()) out << "  none\n";
  for (const auto& [wall, crashes] : s.crashes)
    Row(out, "level " + std::to_string(wall.first) + " wall " + std::to_string(wall.second), crashes);
  out << "Level-end interstitials\n";
  Row(out, "level ends", s.interstitialDecisions);
  Row(out, "due", s.interstitialsDue);
  out << "Lines\n";
  Row(out, "read", s.lines);
  Row(out, "skipped (not an event)", s.skipped);
}

int RunEventsTool(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                  std::ostream& out, std::ostream& err) {
  std::filesystem::path folder = dataDir;
  if (args.empty() || args[0] != "summary") {
    err << "dragrace events: " << (args.empty() ? "no command" : "unknown command \"" + args[0] + "\"")
        << "\n"
        << kUsage << "\n";
    return 2;
  }
  for (std::size_t i = 1; i < args.size(); ++i) {
    // A trailing "--data-dir" with no folder after it fails this test and is reported as
    // unexpected below. If the option is repeated, the last folder wins.
    if (args[i] == "--data-dir" && i + 1 < args.size()) {
      folder = args[++i];
    } else if (args[i].starts_with("--data-dir=")) {
      folder = args[i].substr(std::string_view("--data-dir=").size());
    } else {
      err << "dragrace events summary: unexpected \"" << args[i] << "\"\n" << kUsage << "\n";
      return 2;
    }
  }
  const std::filesystem::path file = folder / "events.jsonl";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err << "dragrace events summary: cannot read " << file.string() << "\n";
    return 1;
  }
  out << "Events in " << file.string() << "\n";
  PrintEventsSummary(SummariseEvents(in), out);
  return 0;
}

}  // namespace game
