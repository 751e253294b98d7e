/*
 * Edits a level number that lives only in a text label until the jump button is pressed. The step
 * buttons parse the label, change the number by 1 and write it back; the jump parses it again,
 * checks its range, stores it through the GameController and asks for a reload. Without a
 * controller the label can still be stepped, but the jump and the data reset do nothing.
 */
#include "game/ui/debug_panel_controller.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/app_settings.h"
#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/storage/world_prefs.h"
#include "game/core/game_controller.h"
#include "game/core/tutorial_flags.h"

namespace game {
namespace {

// The whole label as a decimal integer, or nothing.
std::optional<long long> ParseLabel(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit, so the end must be reached as well:
  // "12" and "-3" pass, while "12a", " 12", "+12" and an empty label give nothing. A number too
  // large for long long is refused through ec.
  if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

void DebugPanelController::Reflect(engine::Reflector& r) {
  r.Field("debugLevelLabel", debugLevelLabel);
  r.Method("ResetGameData", &DebugPanelController::ResetGameData);
  r.Method("ResetTutorial", &DebugPanelController::ResetTutorial);
  r.Method("IncreaseDebugLevelField", &DebugPanelController::IncreaseDebugLevelField);
  r.Method("DecreaseDebugLevelField", &DebugPanelController::DecreaseDebugLevelField);
  r.Method("GoDebugLevelField", &DebugPanelController::GoDebugLevelField);
}

void DebugPanelController::Start() {
  if (!engine::AppSettingsOf(world()).debugBuild) world().Destroy(gameObject());
  _gameController = GameController::Request(world());
  if (_gameController) ShowLevel(_gameController->Level());
}

void DebugPanelController::ShowLevel(long long level) {
  if (debugLevelLabel) debugLevelLabel->SetText(std::to_string(level));
}

void DebugPanelController::ResetGameData() {
  if (!_gameController) return;
  // The erase comes first, so the level 0 stored next is not wiped by it.
  _gameController->ClearSaveData();
  _gameController->SetLevel(0);
  ShowLevel(0);
}

void DebugPanelController::ResetTutorial() {
  // Works on the stored preferences directly and so needs no GameController.
  TutorialFlags::Reset(engine::PrefsOf(world()));
  world().log.Info("UI",
                   "debug panel: the tutorial's steps are forgotten; it teaches again from the next start");
}

void DebugPanelController::IncreaseDebugLevelField() {
  StepLabel(1);
}
void DebugPanelController::DecreaseDebugLevelField() {
  StepLabel(-1);
}

void DebugPanelController::StepLabel(int by) {
  if (!debugLevelLabel) return;
  // A label that is not a number stays as it is. Stepping down from "0" shows "-1", which the jump
  // then refuses.
  const std::optional<long long> value = ParseLabel(debugLevelLabel->text());
  // Past the ends of the range a step would overflow; the label stays.
  if (!value || (by > 0 && *value == std::numeric_limits<long long>::max()) ||
      (by < 0 && *value == std::numeric_limits<long long>::min()))
    return;
  ShowLevel(*value + by);
}

void DebugPanelController::GoDebugLevelField() {
  if (!debugLevelLabel || !_gameController) return;
  const std::optional<long long> value = ParseLabel(debugLevelLabel->text());
  // The range is checked while the value is still a long long: 2147483648 parses, but it would not
  // fit the int that SetLevel is given.
  if (!value || *value < 0 || *value > std::numeric_limits<int>::max()) {
    world().log.Warning("UI",
                        "debug panel: \"" + debugLevelLabel->text() + "\" is not a level index; not jumping");
    return;
  }
  // ReloadLevel takes no level, so the new one has to be set before it is called.
  _gameController->SetLevel(static_cast<int>(*value));
  // ReloadLevel waits for the run to end by itself: mid-run the stored level comes with the next restart.
  _gameController->ReloadLevel();
}

}  // namespace game
