#pragma once
// GlobalActionController: the scene's named global events ("actions").
//
// Code raises an action and subscribes to it directly through the members
// below; scene-configured components bind to actions by name (EventListener,
// the template triggers). Several components' own events are these actions
// (the vehicle's crash, gear and nitrous events, the driver's OnDriverLost, the
// ranks' events), so each action has exactly one listener list per scene,
// whichever component it is reached through.
//
// Before its first frame the controller forwards the seven session events of
// GameController to the actions of the same name, so scene bindings see them.
//
// Raising: invoke an action directly; an action without listeners does
// nothing. Names are matched exactly (case-sensitive); an unknown name, or a
// name of the other kind, binds nothing, silently.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/scene_event.h"
#include "game/core/scene_event_int.h"
#include "game/core/singleton.h"
#include "game/core/tarvo_callback.h"

namespace game {

class GlobalActionController final : public Singleton<GlobalActionController> {
 public:
  // --- Actions, in declaration order (the order of GetActionNames)
  TarvoCallback OnCarCrash;                 // the vehicle has crashed into a wall it cannot break
  TarvoCallback OnGearChanged;              // every gear change of the vehicle
  TarvoCallback OnNosStart;                 // the vehicle fires its nitrous
  TarvoCallback OnDriverLost;               // the thrown driver has come to rest
  TarvoCallbackInt OnIdleParamLevelUp;      // an initialised incremental parameter levelled up (new level)
  TarvoCallbackInt CarUpgradeScoreChanged;  // a rank's deposited money changed (new amount)
  TarvoCallbackInt CarUpgradeLevelChanged;  // a rank's level changed (new level)
  TarvoCallback OnGameStarted;              // forwarded from GameController
  TarvoCallback OnNewLevelLoaded;           // forwarded from GameController
  TarvoCallback OnGameLost;                 // forwarded from GameController
  TarvoCallback OnGameWin;                  // forwarded from GameController
  TarvoCallback OnGameRestarted;            // forwarded from GameController
  TarvoCallbackInt OnLevelChanged;          // forwarded from GameController (new level index)
  TarvoCallbackInt OnMoneyChanged;          // forwarded from GameController (new money)
  TarvoCallback OnGearChangeSuccess;        // the launch or a shift up was judged Right
  TarvoCallback OnGearChangeFailed;         // the launch or a shift up was judged Wrong
  TarvoCallback OnGearChangeNeutral;        // the launch or a shift up was judged Neutral
  TarvoCallback PassedCheckpoint;           // the car entered a level and it became the active one
  TarvoCallback OnWallBreak;                // a wall broke
  TarvoCallback OnLowFPSMode;               // the frame rate stayed low; declared once per session

  // --- Names
  static std::vector<std::string> GetActionNames();      // all 20 action names, in declaration order
  static bool IsActionInt(std::string_view actionName);  // false also for names that are no action
  // Scene-editor descriptions of some actions, keyed by action name.
  static const std::map<std::string, std::string, std::less<>>& Descriptions();

  // --- Binding by name (each adds at most one listener; it stays as long as this controller)
  // Invokes a copy of `event`, as configured now, whenever the no-argument action fires.
  void ConnectEventToAction(const engine::SceneEvent& event, std::string_view actionName);
  // Invokes a copy of `event` with the action's value whenever the int action fires.
  void ConnectEventToAction(const SceneEventInt& event, std::string_view actionName);
  // Adds the callback's listeners, as they are now, to the no-argument action.
  void ConnectCallbackToAction(const TarvoCallback& callback, std::string_view actionName);
  // Adds the callback's listeners, as they are now, to the int action.
  void ConnectCallbackToAction(const TarvoCallbackInt& callback, std::string_view actionName);

  // --- Lookup (nullptr when no action of that kind has the name)
  TarvoCallback* FindAction(std::string_view actionName);
  TarvoCallbackInt* FindIntAction(std::string_view actionName);

  // --- Lifecycle
  void Start() override;  // forwards the session events
};

}  // namespace game
