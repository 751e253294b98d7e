/*
 * Appends JSON lines to one file per World, opening it lazily and rotating it by size. SetFile
 * only stores the path; the next Append calls Open, which also runs again once the counted bytes
 * reach the limit. A failure ends in GiveUp, whose flag turns later appends into no-ops until
 * SetFile clears it.
 */
#include "engine/sdk/sdk_event_log.h"

#include <nlohmann/json.hpp>

#include "engine/data/reflector.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace engine {

SdkEventLog& SdkEventLogOf(World& world) {
  if (auto* existing = world.FindService<SdkEventLog>()) return *existing;
  return world.SetService(std::make_unique<SdkEventLog>(world));
}

void SdkEventLog::SetFile(std::filesystem::path path) {
  _file.close();
  // Closing a stream that was not open sets its fail bit, which would otherwise linger.
  _file.clear();
  _path = std::move(path);
  _failed = false;
}

void SdkEventLog::Append(const nlohmann::ordered_json& line) {
  if (_path.empty() || _failed) return;
  errno = 0;  // so a failure below reports its own cause, not an older one
  if ((!_file.is_open() || _bytes >= kMaxFileBytes) && !Open()) return GiveUp("cannot open");
  const std::string text = line.dump() + '\n';
  _file << text << std::flush;
  _bytes += text.size();
  if (!_file) GiveUp("cannot write to");
}

bool SdkEventLog::Open() {
  std::error_code ec;
  _file.close();
  _bytes = std::filesystem::file_size(_path, ec);
  // On error file_size returns the largest value, which would make a missing file look full and
  // rotate it.
  if (ec) _bytes = 0;
  if (_bytes >= kMaxFileBytes) {
    std::filesystem::path older = _path;
    older += ".1";
    std::filesystem::rename(_path, older, ec);
    _bytes = 0;
  }
  _file.clear();
  _file.open(_path, std::ios::out | std::ios::app);
  return static_cast<bool>(_file);
}

void SdkEventLog::GiveUp(std::string_view what) {
  // Copied first, since closing the file may change errno.
  const int error = errno;
  _failed = true;
  _file.close();
  _world.log.Error("SDK", std::string(what) + " the events file " + _path.string() + " (" +
                              (error ? std::strerror(error) : "unknown error") +
                              "); events stay in memory only");
}

}  // namespace engine
