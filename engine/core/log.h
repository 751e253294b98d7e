#pragma once
// Log: the tagged diagnostic log of one World.
//
// Every line carries a short upper-case tag naming the subsystem ("PREFS",
// "CONTENT", "GAME") so a reader can grep for it. Data and runtime problems are
// logged and the caller carries on with something safe; programmer mistakes
// are asserts, not log lines. Tests and samples read back the entries and the
// error count ("ran without a logged error").
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string tag;
  std::string message;
};

class Log {
 public:
  // --- Writing
  void Info(std::string_view tag, std::string_view message);     // progress worth a line
  void Warning(std::string_view tag, std::string_view message);  // something odd, handled
  void Error(std::string_view tag, std::string_view message);    // something failed, handled safely
  void Write(LogLevel level, std::string_view tag, std::string_view message);

  // --- Reading back
  const std::vector<LogEntry>& Entries() const { return _entries; }  // the most recent lines (capped)
  int ErrorCount() const { return _errors; }                         // errors since creation
  int WarningCount() const { return _warnings; }                     // warnings since creation
  bool Contains(std::string_view fragment) const;                    // any kept line holds the text

  // --- Output
  void SetEcho(bool echo) { _echo = echo; }  // print lines to stderr (default on)
  void SetMinimumEchoLevel(LogLevel level) { _echoLevel = level; }

 private:
  static constexpr std::size_t kKeptEntries = 2000;
  std::vector<LogEntry> _entries;
  int _errors = 0;
  int _warnings = 0;
  bool _echo = true;
  LogLevel _echoLevel = LogLevel::Info;
};

}  // namespace engine
