/*
 * Records app events once Init has run, and relays visibility changes to the game. ActivateApp and
 * LogAppEvent fill in a SocialEvent; Record stores it and writes it as a JSON line to the world's
 * SdkEventLog. SetGameShown goes straight to the callback kept by Init and records nothing.
 */
#include "engine/sdk/social_sdk.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/data/reflector.h"
#include "engine/sdk/sdk_event_log.h"

namespace engine {

SocialSdk& SocialSdkOf(World& world) {
  if (auto* existing = world.FindService<SocialSdk>()) return *existing;
  return world.SetService(std::make_unique<SocialSdk>(world));
}

void SocialSdk::Init(InitCallback onComplete, VisibilityCallback onVisibility) {
  _onVisibility = std::move(onVisibility);
  // Set before the callback runs, so onComplete can already report events.
  _initialized = true;
  if (onComplete) onComplete();
}

void SocialSdk::ActivateApp() {
  if (_initialized) Record({.event = "app_activated", .name = {}, .value = {}, .params = {}, .time = 0.0});
}

void SocialSdk::LogAppEvent(std::string name, std::optional<double> value,
                            std::map<std::string, std::string> params) {
  if (_initialized)
    Record({.event = "app_event",
            .name = std::move(name),
            .value = value,
            .params = std::move(params),
            .time = 0.0});
}

void SocialSdk::SetGameShown(bool shown) {
  if (_onVisibility) _onVisibility(shown);
}

void SocialSdk::Record(SocialEvent event) {
  // Replaces the 0.0 the callers pass with the current game time.
  event.time = _world.time.timeExact();
  _events.push_back(std::move(event));
  // Reads the stored copy, because the parameter has been moved from.
  const SocialEvent& e = _events.back();
  nlohmann::ordered_json line = {{"sdk", "social"}, {"event", e.event}};
  if (!e.name.empty()) line["name"] = e.name;
  if (e.value) line["value"] = *e.value;
  if (!e.params.empty()) line["params"] = e.params;
  line["time"] = e.time;
  SdkEventLogOf(_world).Append(line);
}

}  // namespace engine
