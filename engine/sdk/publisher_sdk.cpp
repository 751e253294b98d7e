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
  _events.push_back({kind, std::move(name), value, _world.time.timeExact()});
  Append(_events.back());
}

void PublisherSdk::Append(const PublisherEvent& event) {
  if (_path.empty() || _fileFailed) return;
  errno = 0;  // so a failure below reports its own cause, not an older one
  if (!_file.is_open()) {
    _file.open(_path, std::ios::out | std::ios::app);
    if (!_file) return GiveUpFile("cannot open");
  }
  nlohmann::ordered_json line = {{"sdk", "publisher"}, {"event", EventName(event.kind)}};
  if (!event.name.empty()) line["name"] = event.name;
  if (event.value) line["value"] = *event.value;
  line["time"] = event.time;
  // One flush per line: the social layer appends to the same file, and a crash loses nothing reported.
  _file << line.dump() << '\n' << std::flush;
  if (!_file) GiveUpFile("cannot write to");
}

void PublisherSdk::GiveUpFile(std::string_view what) {
  const int error = errno;
  _fileFailed = true;
  _file.close();
  _world.log.Error("SDK", std::string(what) + " the events file " + _path.string() + " (" +
                              (error ? std::strerror(error) : "unknown error") + "); events stay in memory only");
}

}  // namespace engine
