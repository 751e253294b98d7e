/*
 * Turns the game's progress calls into timed events, held in memory and passed on as JSON lines.
 * The reporting methods differ only in the kind, name and value they give to Report, which stamps
 * the game time, stores the event and hands the stored copy to Append. Append writes through the
 * world's shared SdkEventLog, so events reported before a file is named stay in memory only.
 */
#include "engine/sdk/publisher_sdk.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/data/reflector.h"
#include "engine/sdk/sdk_event_log.h"

namespace engine {

std::string_view EventName(PublisherEventKind kind) {
  // Indexed by the enum's value, so the order must match PublisherEventKind: Design is 6 and gives
  // "design". A value outside the table makes at() throw.
  static constexpr std::array<std::string_view, 7> kNames = {
      "gameplay_started",      "level_started",           "level_failed", "level_completed",
      "tutorial_step_started", "tutorial_step_completed", "design"};
  return kNames.at(static_cast<std::size_t>(kind));
}

PublisherSdk& PublisherSdkOf(World& world) {
  if (auto* existing = world.FindService<PublisherSdk>()) return *existing;
  return world.SetService(std::make_unique<PublisherSdk>(world));
}

void PublisherSdk::SetLogFile(std::filesystem::path path) {
  SdkEventLogOf(_world).SetFile(std::move(path));
}

void PublisherSdk::GameplayStarted() {
  Report(PublisherEventKind::GameplayStarted, {}, {});
}
void PublisherSdk::LevelStarted(int levelNumber) {
  Report(PublisherEventKind::LevelStarted, {}, levelNumber);
}
void PublisherSdk::LevelFailed() {
  Report(PublisherEventKind::LevelFailed, {}, {});
}
void PublisherSdk::LevelCompleted() {
  Report(PublisherEventKind::LevelCompleted, {}, {});
}
void PublisherSdk::TutorialStepStarted(std::string stepName) {
  Report(PublisherEventKind::TutorialStepStarted, std::move(stepName), {});
}
void PublisherSdk::TutorialStepCompleted() {
  Report(PublisherEventKind::TutorialStepCompleted, {}, {});
}
void PublisherSdk::DesignEvent(std::string name, float value) {
  Report(PublisherEventKind::Design, std::move(name), value);
}

// With 2000 events held, the next report drops the oldest 1000 and leaves 1001, itself included.
void PublisherSdk::Report(PublisherEventKind kind, std::string name, std::optional<double> value) {
  // Dropped in halves, so the window moves at a constant cost per event.
  if (_events.size() >= 2 * kKeptEvents) _events.erase(_events.begin(), _events.begin() + kKeptEvents);
  _events.push_back({kind, std::move(name), value, _world.time.timeExact()});
  Append(_events.back());
}

void PublisherSdk::Append(const PublisherEvent& event) {
  nlohmann::ordered_json line = {{"sdk", "publisher"}, {"event", EventName(event.kind)}};
  if (!event.name.empty()) line["name"] = event.name;
  // Tests presence, not the number, so a value of 0.0 is still written.
  if (event.value) line["value"] = *event.value;
  line["time"] = event.time;
  SdkEventLogOf(_world).Append(line);
}

}  // namespace engine
