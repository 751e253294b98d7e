#pragma once
// SocialSdk: the social network's app-event layer, one per World
// (SocialSdkOf). The game starts it once (Init), reports that the app was
// activated, and may log named app events with parameters. Like the
// publisher layer it keeps every event in memory and appends it to the shared
// events file (sdk_event_log.h):
//   {"sdk":"social","event":"app_activated","time":0.0}
//   {"sdk":"social","event":"app_event","name":"share","params":{"header":"share","label":"best"},"time":3.5}
//
// There is no network behind it, so Init completes at once. While the
// network's own screens would cover the game, the layer tells the game
// through the visibility callback given to Init; SetGameShown plays that part.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {

struct SocialEvent {
  std::string event;                          // "app_activated" or "app_event"
  std::string name;                           // the app event's name; empty for an activation
  std::optional<double> value;                // the app event's number, when it has one
  std::map<std::string, std::string> params;  // the app event's parameters
  double time = 0.0;                          // game seconds when it was logged
};

class SocialSdk {
 public:
  using InitCallback = std::function<void()>;
  using VisibilityCallback = std::function<void(bool gameShown)>;

  explicit SocialSdk(World& world) : _world(world) {}

  // --- Start-up
  bool IsInitialized() const { return _initialized; }
  // Starts the layer; `onComplete` runs once it is ready (here: at once). `onVisibility` is kept
  // for as long as the layer lives, replacing an earlier one.
  void Init(InitCallback onComplete, VisibilityCallback onVisibility);

  // --- Reporting (ignored until initialised, as the network would)
  void ActivateApp();
  void LogAppEvent(std::string name, std::optional<double> value, std::map<std::string, std::string> params);

  // --- The network's screens
  void SetGameShown(bool shown);  // tells the game whether it is visible (the visibility callback)

  // --- Reading back
  const std::vector<SocialEvent>& events() const { return _events; }

 private:
  void Record(SocialEvent event);

  World& _world;
  bool _initialized = false;
  VisibilityCallback _onVisibility;
  std::vector<SocialEvent> _events;
};

// The world's social layer, made on first use (not initialised).
SocialSdk& SocialSdkOf(World& world);

}  // namespace engine
