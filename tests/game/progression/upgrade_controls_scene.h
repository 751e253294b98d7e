#pragma once
// Test scaffolding for the upgrade controls: an upgrade scene (session,
// global actions, ranks, registry) plus counters for scene events and labels
// that remember what they were given.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/data/codecs.h"
#include "game/core/text_controller.h"

namespace upgrade_test {

// A scene-event target that counts its calls, in order with the others that share `log`.
class EventCounter final : public engine::Component {
 public:
  std::vector<std::string>* log = nullptr;
  int count = 0;
  void Count() {
    ++count;
    if (log) log->push_back(name());
  }
  void Reflect(engine::Reflector& r) override { r.Method("Count", &EventCounter::Count); }
};

// A label that keeps every text it was given (prefix and suffix included).
class RecordingText final : public game::TextController {
 public:
  std::vector<std::string> written;
  void UpdateText(const std::string& text) override {
    TextController::UpdateText(text);
    written.push_back(prefix + text + suffix);
  }
};

}  // namespace upgrade_test
