/*
 * Funnels every level through Write, which counts the line, stores it and then echoes it to stderr
 * if the level is high enough.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

void Log::Info(std::string_view tag, std::string_view message) {
  Write(LogLevel::Info, tag, message);
}
void Log::Warning(std::string_view tag, std::string_view message) {
  Write(LogLevel::Warning, tag, message);
}
void Log::Error(std::string_view tag, std::string_view message) {
  Write(LogLevel::Error, tag, message);
}

void Log::Write(LogLevel level, std::string_view tag, std::string_view message) {
  if (level == LogLevel::Error) ++_errors;
  if (level == LogLevel::Warning) ++_warnings;
  // At 2000 entries the oldest 1000 go at once, so the costly shift is rare. The counters are
  // untouched and still include dropped lines.
  if (_entries.size() >= kKeptEntries) _entries.erase(_entries.begin(), _entries.begin() + kKeptEntries / 2);
  _entries.push_back({level, std::string(tag), std::string(message)});
  if (_echo && level >= _echoLevel) {
    static constexpr const char* kLevelNames[] = {"", "warning: ", "error: "};
    // The explicit lengths are needed because a string_view need not end in a null.
    std::fprintf(stderr, "%.*s: %s%.*s\n", static_cast<int>(tag.size()), tag.data(),
                 kLevelNames[static_cast<int>(level)], static_cast<int>(message.size()), message.data());
  }
}

bool Log::Contains(std::string_view fragment) const {
  // Messages match on any part, tags only as a whole.
  for (const LogEntry& e : _entries)
    if (e.message.find(fragment) != std::string::npos || e.tag == fragment) return true;
  return false;
}

}  // namespace engine
