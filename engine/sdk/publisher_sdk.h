#pragma once
// PublisherSdk: the publisher's analytics layer, one per World (PublisherSdkOf).
//
// The game reports its progression (gameplay and level starts, failed and
// completed levels, tutorial steps) and named design events here. Every event
// is kept in memory in the order it was reported, so tests and tools can read
// back what the game said; once the app has named the events file (SetLogFile,
// the app passes <data-dir>/events.jsonl; see sdk_event_log.h) each event is
// also appended to it as one JSON object per line:
//   {"sdk":"publisher","event":"design","name":"car_crashed_3_7","value":0.0,"time":12.5}
// "time" is game seconds since the World started, so a headless run writes the
// same lines every time. The social layer appends to the same file, which is
// why every line names its SDK. Without a file nothing is written.
//
// The layer is ready once the app has initialised it (Initialize, at set-up);
// the game asks IsInitialized before it reports design events of upgrades.
//
// Memory keeps the most recent events (at least kKeptEvents), so a long
// session does not grow without bound; the file rotates (SdkEventLog).
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace engine {

enum class PublisherEventKind {
  GameplayStarted,
  LevelStarted,  // value: the level number (1 for the first level)
  LevelFailed,
  LevelCompleted,
  TutorialStepStarted,  // name: the step
  TutorialStepCompleted,
  Design,  // name and value
};

std::string_view EventName(PublisherEventKind kind);  // "gameplay_started", "level_started", ... "design"

struct PublisherEvent {
  PublisherEventKind kind = PublisherEventKind::Design;
  std::string name;             // design event or tutorial step; empty for the others
  std::optional<double> value;  // design value or level number; empty for the others
  double time = 0.0;            // game seconds when it was reported
};

class PublisherSdk {
 public:
  static constexpr std::size_t kKeptEvents = 1000;  // events kept in memory, at least

  explicit PublisherSdk(World& world) : _world(world) {}

  // --- Set-up
  void SetLogFile(std::filesystem::path path);  // names the shared events file (empty: nowhere)
  void Initialize() { _initialized = true; }
  bool IsInitialized() const { return _initialized; }

  // --- Reporting
  void GameplayStarted();
  void LevelStarted(int levelNumber);
  void LevelFailed();
  void LevelCompleted();
  void TutorialStepStarted(std::string stepName);
  void TutorialStepCompleted();
  void DesignEvent(std::string name, float value);

  // --- Reading back
  const std::vector<PublisherEvent>& events() const { return _events; }  // everything reported, oldest first

 private:
  void Report(PublisherEventKind kind, std::string name, std::optional<double> value);
  void Append(const PublisherEvent& event);

  World& _world;
  std::vector<PublisherEvent> _events;
  bool _initialized = false;
};

// The world's publisher layer, made on first use (writing to no file).
PublisherSdk& PublisherSdkOf(World& world);

}  // namespace engine
