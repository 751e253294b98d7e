#pragma once
// Autopilot: plays runs back to back without a person — for soak runs,
// balancing and the command line's --bot. It puts a BotPlayer on the car and
// goes through the screens as a player does: `startDelay` game seconds after
// the level-start screen comes up it taps the screen at `startTouch` (a spot
// no button covers), which starts the run; `restartDelay` game seconds after
// each lost game it presses restart (ReloadLevel, as the level-end screen
// does), buys upgrades by its policy, and hands a RunReport of every finished
// run to `onReport`. After `maxRuns` lost games it asks the app to stop. When
// it cannot go on (nothing to drive, a run that never ends, a start spot
// covered by a button) it stops the app with exit code 1 and a log line.
// Without a level-start screen the scene's own start (autoStart) is left to
// begin the runs.
//
// On a fresh save it plays through the first-run tutorial as a player who
// follows the hand: while the tutorial's hand is shown during a run it taps
// the screen (revving through the held countdown, shifting and firing the
// nitrous while the game stands frozen), and when the level-start screen holds
// the start for a gear upgrade it buys one before its own policy runs. With the
// policy None nothing would ever release that screen, so it stops there with
// an error and exit code 1.
//
// With `drive` off it only watches a person play and reports
// each run when they restart; with `tapToStart` off a replay's recorded taps
// start the runs.
#include <functional>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/enum_names.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/core/start_gate.h"
#include "game/core/tap_prompt.h"
#include "game/vehicle/run_report.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

// What the autopilot buys between runs, one level at a time while anything fits its policy:
//   Cheapest        the cheapest affordable level
//   GreedyDistance  only what makes the throw go further (gear, throw), the cheaper first; never income
//   Balanced        the affordable upgrade with the lowest level, the cheaper on a tie
enum class BuyPolicy { None = 0, Cheapest = 1, GreedyDistance = 2, Balanced = 3 };
BuyPolicy BuyPolicyNamed(std::string_view name);  // its command-line name; None for any other

class Autopilot final : public engine::Component {
 public:
  // --- Settings
  float successRate = 1.0f;  // the bot's chance of playing a gear correctly
  int maxRuns = -1;          // lost games before it asks the app to stop; -1: never
  BuyPolicy buy = BuyPolicy::None;
  float restartDelay = 1.0f;  // game seconds between the lost game and the restart
  int runFrameLimit =
      36000;  // frames a run (with the wait for it to start) may take before the autopilot gives up
  float startDelay = 1.0f;  // game seconds the level-start screen is up before the tap that starts a run
  glm::vec2 startTouch{0.5f, 0.6f};  // where that tap lands, as fractions of the screen from its bottom-left
  // False: it only watches and reports (a person plays; the report comes when they restart).
  bool drive = true;
  bool tapToStart = true;  // false: someone else (a replay) taps the level-start screen
  std::function<void(const RunReport&)> onReport;

  int finishedRuns() const { return _finishedRuns; }

  void Start() override;
  void FixedUpdate() override;  // keeps the car's last speed for the crash report
  void Update() override;  // taps the level-start screen once it is up, and wherever the tutorial's hand asks

 private:
  void OnGameStarted();
  void OnStage(RaceStage stage);
  void OnGearChanged(int gear, Zone zone);
  void OnGameLost();
  engine::Routine Restart();
  void EndRun();        // the run's clock stops
  bool FinishReport();  // counts it, hands it on; true when it stopped the app after maxRuns
  engine::Routine TapToStart();
  engine::Routine TapForTutorial();
  bool StartHeld() const;  // the level-start screen is up between runs but holds the start back
  void BuyUpgrades();
  void Tap(glm::vec2 spot);  // one finger down and up at `spot` (screen pixels)
  float SinceRunStart() const { return world().time.time() - _runStartTime; }

  engine::Ref<GameController> _game;
  engine::Ref<GameManager> _manager;
  engine::Ref<VehicleController> _car;
  engine::Ref<engine::Component> _levelStart;  // the StartGate, when the scene has one
  const StartGate* LevelStart() const { return dynamic_cast<const StartGate*>(_levelStart.get()); }
  engine::Ref<engine::Component> _tutorialHand;  // the TapPrompt, when the scene has one
  const TapPrompt* TutorialHand() const { return dynamic_cast<const TapPrompt*>(_tutorialHand.get()); }
  RunReport _report;
  bool _running = false;     // a run is being recorded
  bool _launchSeen = false;  // the start signal's gear event has been recorded
  float _runStartTime = 0.0f;
  float _startSignalTime = 0.0f;
  int _runStartFrame = 0;
  float _lastSpeedMph = 0.0f;
  int _finishedRuns = 0;
  bool _startTapPending = false;  // a tap on the level-start screen is on its way
  int _progressFrame = 0;         // the frame of the last run start or restart
  bool _gaveUp = false;
  bool _tutorialTapPending = false;  // a tap for the tutorial's hand was just made; the next waits for it
};

}  // namespace game

template <>
struct engine::EnumNames<game::BuyPolicy> {
  static constexpr std::array names{std::pair{game::BuyPolicy::None, "none"},
                                    std::pair{game::BuyPolicy::Cheapest, "cheapest"},
                                    std::pair{game::BuyPolicy::GreedyDistance, "greedy-distance"},
                                    std::pair{game::BuyPolicy::Balanced, "balanced"}};
};
