/*
 * Resolves action names to the controller's callback members through one constant table, so the
 * name list, the kind test and both lookups agree on what exists. The Connect functions use a
 * lookup and add a listener to the member it yields; a failed lookup leaves the actions untouched.
 * Start hooks the session events and raises each again on this object's own member, so name-bound
 * listeners and direct ones hang on the same list.
 */
#include "game/core/global_action_controller.h"

#include <array>

#include "game/core/game_controller.h"

namespace game {
namespace {

using GAC = GlobalActionController;

// One row per action: its name and the member that holds it (exactly one of the two is set).
struct ActionEntry {
  // The rows are built from string literals, so this view stays valid for the whole run.
  std::string_view name;
  // A member pointer names a slot in the class rather than an address, so the one table serves
  // every controller instance; the lookups apply it to `this`.
  TarvoCallback GAC::*plain = nullptr;
  TarvoCallbackInt GAC::*withInt = nullptr;
};

// Plain and WithInt each leave the other pointer null. The lookups test those pointers to tell the
// kinds apart, so rows should be made through these two.
constexpr ActionEntry Plain(std::string_view name, TarvoCallback GAC::*member) {
  return {name, member, nullptr};
}
constexpr ActionEntry WithInt(std::string_view name, TarvoCallbackInt GAC::*member) {
  return {name, nullptr, member};
}

// Declaration order: the order of the name list and of every lookup.
constexpr std::array kActions{
    Plain("OnCarCrash", &GAC::OnCarCrash),
    Plain("OnGearChanged", &GAC::OnGearChanged),
    Plain("OnNosStart", &GAC::OnNosStart),
    Plain("OnDriverLost", &GAC::OnDriverLost),
    WithInt("OnIdleParamLevelUp", &GAC::OnIdleParamLevelUp),
    WithInt("CarUpgradeScoreChanged", &GAC::CarUpgradeScoreChanged),
    WithInt("CarUpgradeLevelChanged", &GAC::CarUpgradeLevelChanged),
    Plain("OnGameStarted", &GAC::OnGameStarted),
    Plain("OnNewLevelLoaded", &GAC::OnNewLevelLoaded),
    Plain("OnGameLost", &GAC::OnGameLost),
    Plain("OnGameWin", &GAC::OnGameWin),
    Plain("OnGameRestarted", &GAC::OnGameRestarted),
    WithInt("OnLevelChanged", &GAC::OnLevelChanged),
    WithInt("OnMoneyChanged", &GAC::OnMoneyChanged),
    Plain("OnGearChangeSuccess", &GAC::OnGearChangeSuccess),
    Plain("OnGearChangeFailed", &GAC::OnGearChangeFailed),
    Plain("OnGearChangeNeutral", &GAC::OnGearChangeNeutral),
    Plain("PassedCheckpoint", &GAC::PassedCheckpoint),
    Plain("OnWallBreak", &GAC::OnWallBreak),
    Plain("OnLowFPSMode", &GAC::OnLowFPSMode),
};

// A linear scan with exact comparison. The result points into the static table, so it never
// dangles, and it is null for an unknown name.
const ActionEntry* FindEntry(std::string_view name) {
  for (const ActionEntry& entry : kActions)
    if (entry.name == name) return &entry;
  return nullptr;
}

}  // namespace

std::vector<std::string> GlobalActionController::GetActionNames() {
  std::vector<std::string> names;
  names.reserve(kActions.size());
  for (const ActionEntry& entry : kActions) names.emplace_back(entry.name);
  return names;
}

bool GlobalActionController::IsActionInt(std::string_view actionName) {
  const ActionEntry* entry = FindEntry(actionName);
  // "OnMoneyChanged" has its withInt pointer set and gives true; "OnGameWin" is found too, but its
  // withInt is null, so it gives false.
  return entry && entry->withInt;
}

const std::map<std::string, std::string, std::less<>>& GlobalActionController::Descriptions() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The transparent comparator lets callers search with a string_view without making a
  // string.
  static const std::map<std::string, std::string, std::less<>> kDescriptions{
      {"OnGameStarted", "Triggered when player or auto play functionality starts the game"},
      {"OnGameLost", "Triggered when player lost the game"},
      {"OnIdleParamLevelUp", "Triggered when player upgrades any of incremental idle parameters"},
  };
  return kDescriptions;
}

TarvoCallback* GlobalActionController::FindAction(std::string_view actionName) {
  const ActionEntry* entry = FindEntry(actionName);
  // Finding the row is not enough: "OnLevelChanged" has a row, but its plain pointer is null, so
  // this returns nullptr and the caller binds nothing.
  return entry && entry->plain ? &(this->*(entry->plain)) : nullptr;
}

TarvoCallbackInt* GlobalActionController::FindIntAction(std::string_view actionName) {
  const ActionEntry* entry = FindEntry(actionName);
  return entry && entry->withInt ? &(this->*(entry->withInt)) : nullptr;
}

// The bindings are copied: a listener never points back into the component that configured it, so
// it stays safe when that component goes before the actions do.
void GlobalActionController::ConnectEventToAction(const engine::SceneEvent& event,
                                                  std::string_view actionName) {
  // Earlier bindings are not looked for here, so a second call with the same event adds a second
  // listener.
  if (TarvoCallback* action = FindAction(actionName)) action->Add([event] { event.Invoke(); });
}

void GlobalActionController::ConnectEventToAction(const SceneEventInt& event, std::string_view actionName) {
  if (TarvoCallbackInt* action = FindIntAction(actionName))
    action->Add([event](int value) { event.Invoke(value); });
}

void GlobalActionController::ConnectCallbackToAction(const TarvoCallback& callback,
                                                     std::string_view actionName) {
  // The captured copy would be const in an ordinary lambda; mutable lets Invoke be called on it.
  if (TarvoCallback* action = FindAction(actionName))
    action->Add([copy = callback]() mutable { copy.Invoke(); });
}

void GlobalActionController::ConnectCallbackToAction(const TarvoCallbackInt& callback,
                                                     std::string_view actionName) {
  if (TarvoCallbackInt* action = FindIntAction(actionName))
    action->Add([copy = callback](int value) mutable { copy.Invoke(value); });
}

void GlobalActionController::Start() {
  GameController* game = GameController::Request(world());
  // Without a session nothing is forwarded, and Start does not try again.
  if (!game) return;
  // Inside these lambdas the bare names are this controller's members, while `game->` names the
  // source. Forwarding runs within the source event, so action listeners see the same session
  // state as direct ones: IsGameStarted() is still false here, and still true in OnGameLost and
  // OnGameWin.
  Listen(game->OnGameStarted, [this] { OnGameStarted.Invoke(); });
  Listen(game->OnNewLevelLoaded, [this] { OnNewLevelLoaded.Invoke(); });
  Listen(game->OnGameLost, [this] { OnGameLost.Invoke(); });
  Listen(game->OnGameWin, [this] { OnGameWin.Invoke(); });
  Listen(game->OnGameRestarted, [this] { OnGameRestarted.Invoke(); });
  Listen(game->OnLevelChanged, [this](int level) { OnLevelChanged.Invoke(level); });
  Listen(game->OnMoneyChanged, [this](int money) { OnMoneyChanged.Invoke(money); });
}

}  // namespace game
