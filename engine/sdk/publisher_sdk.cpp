#include "engine/sdk/publisher_sdk.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

std::string_view EventName(PublisherEventKind kind) {
  static constexpr std::array<std::string_view, 7> kNames = {
      "gameplay_started",      "level_started", "level_failed", "level_completed", "tutorial_step_started",
      "tutorial_step_completed", "design"};
  return kNames.at(static_cast<std::size_t>(kind));
}

PublisherSdk& PublisherSdkOf(World& world) {
  if (auto* existing = world.FindService<PublisherSdk>()) return *existing;
  return world.SetService(std::make_unique<PublisherSdk>(world));
}

void PublisherSdk::SetLogFile(std::filesystem::path path) {
  _file.close();
  _file.clear();
  _path = std::move(path);
  _fileFailed = false;
}

void PublisherSdk::GameplayStarted() { Report(PublisherEventKind::GameplayStarted, {}, {}); }
void PublisherSdk::LevelStarted(int levelNumber) { Report(PublisherEventKind::LevelStarted, {}, levelNumber); }
void PublisherSdk::LevelFailed() { Report(PublisherEventKind::LevelFailed, {}, {}); }
void PublisherSdk::LevelCompleted() { Report(PublisherEventKind::LevelCompleted, {}, {}); }
void PublisherSdk::TutorialStepStarted(std::string stepName) {
  Report(PublisherEventKind::TutorialStepStarted, std::move(stepName), {});
}
void PublisherSdk::TutorialStepCompleted() { Report(PublisherEventKind::TutorialStepCompleted, {}, {}); }
void PublisherSdk::DesignEvent(std::string name, float value) {
  Report(PublisherEventKind::Design, std::move(name), value);
}

void PublisherSdk::Report(PublisherEventKind kind, std::string name, std::optional<double> value) {
  // Dropped in halves, so the window moves at a constant cost per event.
  if (_events.size() >= 2 * kKeptEvents) _events.erase(_events.begin(), _events.begin() + kKeptEvents);
  _events.push_back({kind, std::move(name), value, _world.time.timeExact()});
  Append(_events.back());
}

void PublisherSdk::Append(const PublisherEvent& event) {
  if (_path.empty() || _fileFailed) return;
  errno = 0;  // so a failure below reports its own cause, not an older one
  if ((!_file.is_open() || _fileBytes >= kMaxFileBytes) && !OpenFile()) return GiveUpFile("cannot open");
  nlohmann::ordered_json line = {{"sdk", "publisher"}, {"event", EventName(event.kind)}};
  if (!event.name.empty()) line["name"] = event.name;
  if (event.value) line["value"] = *event.value;
  line["time"] = event.time;
  // One flush per line: the social layer appends to the same file, and a crash loses nothing reported.
  const std::string text = line.dump() + '\n';
  _file << text << std::flush;
  _fileBytes += text.size();
  if (!_file) GiveUpFile("cannot write to");
}

bool PublisherSdk::OpenFile() {
  std::error_code ec;
  _file.close();
  _fileBytes = std::filesystem::file_size(_path, ec);
  if (ec) _fileBytes = 0;
  if (_fileBytes >= kMaxFileBytes) {
    std::filesystem::path older = _path;
    older += ".1";
    std::filesystem::rename(_path, older, ec);
    _fileBytes = 0;
  }
  _file.clear();
  _file.open(_path, std::ios::out | std::ios::app);
  return static_cast<bool>(_file);
}

void PublisherSdk::GiveUpFile(std::string_view what) {
  const int error = errno;
  _fileFailed = true;
  _file.close();
  _world.log.Error("SDK", std::string(what) + " the events file " + _path.string() + " (" +
                              (error ? std::strerror(error) : "unknown error") + "); events stay in memory only");
}

}  // namespace engine
