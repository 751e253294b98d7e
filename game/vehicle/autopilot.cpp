#include "game/vehicle/autopilot.h"

#include "engine/core/app_settings.h"
#include "engine/input/touch_input.h"
#include "engine/render/screen.h"
#include "engine/storage/world_prefs.h"
#include "engine/ui/canvas_system.h"
#include "game/core/global_action_controller.h"
#include "game/core/remote_parameters.h"
#include "game/core/unit_controller.h"
#include "game/driver/driver_controller.h"
#include "game/progression/incremental_parameter_controller.h"
#include "game/vehicle/bot_player.h"

namespace game {
namespace {

const char* StageName(RaceStage stage) {
  for (const auto& [value, name] : engine::EnumNames<RaceStage>::names)
    if (value == stage) return name;
  return "Launch";
}

constexpr const char* kBestDistanceKey = "drop_sign_distance";  // the best-throw sign's default save key

}  // namespace

BuyPolicy BuyPolicyNamed(std::string_view name) {
  for (const auto& [value, policyName] : engine::EnumNames<BuyPolicy>::names)
    if (name == policyName) return value;
  return BuyPolicy::None;
}

void Autopilot::Start() {
  _game = GameController::Instance(world());
  _manager = GameManager::Instance(world());
  _car = VehicleController::Instance(world());
  // Without these a run cannot start or end: stop now rather than idle to the frame limit.
  if (!_game || !_manager || !_car || !GlobalActionController::Instance(world())) {
    world().log.Error("AUTOPILOT",
                      "the scene has no car, session, race manager or global actions to drive; stopping");
    engine::AppSettingsOf(world()).Quit(1);
    return;
  }
  _levelStart = dynamic_cast<engine::Component*>(world().FindFirstActive<StartGate>());
  _progressFrame = world().frameCount();
  _tutorialHand = dynamic_cast<engine::Component*>(world().FindFirstActive<TapPrompt>());
  if (drive) {
    BotPlayer& bot = _car->gameObject().AddComponent<BotPlayer>();
    bot.successRate = successRate;
    bot.TimeScale = world().time.timeScale();
  } else {
    // The player's restart banks the money: the run is over.
    Listen(_game->OnGameRestarted, [this] {
      if (!_running) return;
      EndRun();
      _report.money = _game->Money();
      FinishReport();
    });
  }
  Listen(_game->OnGameStarted, [this] { OnGameStarted(); });
  Listen(_game->OnGameLost, [this] { OnGameLost(); });
  Listen(_manager->OnRaceStatusChanged, [this](RaceStage stage) { OnStage(stage); });
  Listen(_car->OnGearChanged, [this](int gear, Zone zone) { OnGearChanged(gear, zone); });
  GlobalActionController* actions = GlobalActionController::Instance(world());
  Listen(actions->OnNosStart, [this] { ++_report.nos; });
  Listen(actions->OnWallBreak, [this] { ++_report.walls_broken; });
  Listen(actions->OnCarCrash, [this] { _report.crash_speed_mph = _lastSpeedMph; });
}

void Autopilot::FixedUpdate() {
  if (_car && !_car->IsCrashed()) _lastSpeedMph = _car->GetSpeedMPH();
}

void Autopilot::Update() {
  // Counted in frames, not game time, so a stopped clock (time scale 0) cannot hold it off forever; it
  // covers the wait for a run to start as well as the run.
  if (!drive) return;
  if (!_gaveUp && world().frameCount() - _progressFrame > runFrameLimit) {
    world().log.Error("AUTOPILOT", "a run took longer than " + std::to_string(runFrameLimit) +
                                       " frames; stopping after " + std::to_string(_finishedRuns) +
                                       " finished runs");
    _running = false;
    _gaveUp = true;
    engine::AppSettingsOf(world()).Quit(1);
    return;
  }
  const TapPrompt* hand = TutorialHand();
  // Only a driving autopilot follows the hand; a replay's recorded taps already hold those taps.
  if (drive && tapToStart && _game && _game->IsGameStarted() && hand && hand->IsPrompting() &&
      !_tutorialTapPending) {
    _tutorialTapPending = true;
    StartRoutine(TapForTutorial());
  }
  const StartGate* levelStart = LevelStart();
  if (!tapToStart || _startTapPending || !levelStart || !_game || _game->IsGameStarted()) return;
  if (!levelStart->AcceptsStartTap()) return;
  _startTapPending = true;
  StartRoutine(TapToStart());
}

engine::Routine Autopilot::TapToStart() {
  co_await engine::Seconds{startDelay};
  _startTapPending = false;
  if (!_game || _game->IsGameStarted()) co_return;
  const glm::vec2 spot = startTouch * engine::ScreenOf(world()).size();
  // A button there would take the tap (and might buy something) instead of starting the run.
  if (engine::CanvasSystemOf(world()).IsOverTouchTarget(spot)) {
    world().log.Error("AUTOPILOT", "the start tap's spot lies on a button, so no run can start; stopping");
    engine::AppSettingsOf(world()).Quit(1);
    co_return;
  }
  Tap(spot);
}

void Autopilot::Tap(glm::vec2 spot) {
  constexpr int kFinger = 0;
  engine::TouchInput& touch = engine::TouchInputOf(world());
  touch.PressDown(kFinger, spot);
  touch.Release(kFinger, spot);
}

// One tap, then a frame's pause, so that each tap is its own touch; real frames, since the tutorial may hold
// the game at time scale 0.
engine::Routine Autopilot::TapForTutorial() {
  Tap(startTouch * engine::ScreenOf(world()).size());
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  _tutorialTapPending = false;
}

// Between runs the screen is up from the restart on, so one that takes no tap holds the start back.
bool Autopilot::StartHeld() const {
  const StartGate* levelStart = LevelStart();
  return levelStart && _game && !_game->IsGameStarted() && !levelStart->AcceptsStartTap();
}

void Autopilot::OnGameStarted() {
  _report = RunReport{};
  _report.run = _finishedRuns + 1;
  _report.seed = world().seed();
  _report.level_start = _game->Level();
  _running = true;
  _launchSeen = false;
  _runStartTime = world().time.time();
  _runStartFrame = _progressFrame = world().frameCount();
  _report.stage_times["Launch"] = 0.0f;
}

void Autopilot::OnStage(RaceStage stage) {
  // A player's restart goes back to Launch before the run is reported: a stage keeps its first time.
  if (!_running || _report.stage_times.count(StageName(stage))) return;
  _report.stage_times[StageName(stage)] = SinceRunStart();
  if (stage == RaceStage::Car) _startSignalTime = world().time.time();
}

void Autopilot::OnGearChanged(int gear, Zone zone) {
  if (!_running) return;
  if (!_launchSeen) {
    _launchSeen = true;
    _report.launch_zone = zone;
    return;
  }
  _report.shifts.push_back({world().time.time() - _startSignalTime, gear, zone});
}

void Autopilot::OnGameLost() {
  if (!_running) return;
  const float offset = RemoteParameters::Current(world()).carStartOffset;
  if (DriverController* driver = DriverController::ActiveDriver(world()))
    _report.distance_ft = UnitController::ConvertMetersToFeet(driver->GetCumulativeDistance() - offset);
  const float best = engine::PrefsOf(world()).GetFloat(kBestDistanceKey, -1.0f);
  _report.best_ft = best < 0.0f ? 0.0f : UnitController::ConvertMetersToFeet(best - offset);
  _report.level_end = _game->Level();
  _report.level_money = _manager->LevelMoney();
  if (drive) StartRoutine(Restart());
}

engine::Routine Autopilot::Restart() {
  co_await engine::Seconds{restartDelay};
  if (!_game) co_return;
  EndRun();
  _game->ReloadLevel();
  _report.money = _game->Money();
  BuyUpgrades();
  if (FinishReport()) co_return;
  if (!StartHeld() || buy != BuyPolicy::None) co_return;
  // Nothing this autopilot does would ever release the start: give the screen the time a start tap waits,
  // then stop rather than wait for ever.
  co_await engine::Seconds{startDelay};
  if (!StartHeld()) co_return;
  world().log.Error("AUTOPILOT",
                    "the tutorial holds the next start until a gear upgrade is bought, and the buy "
                    "policy is none; stopping after run " +
                        std::to_string(_finishedRuns) + " (buy upgrades, e.g. --buy cheapest, to play on)");
  engine::AppSettingsOf(world()).Quit(1);
}

void Autopilot::EndRun() {
  _report.game_seconds = SinceRunStart();
  _report.frames = world().frameCount() - _runStartFrame;
  _running = false;
}

bool Autopilot::FinishReport() {
  ++_finishedRuns;
  _progressFrame = world().frameCount();
  if (onReport) onReport(_report);
  if (maxRuns <= 0 || _finishedRuns < maxRuns) return false;
  engine::AppSettingsOf(world()).Quit();
  return true;
}

void Autopilot::BuyUpgrades() {
  if (buy == BuyPolicy::None) return;
  auto* upgrades = IncrementalParameterController::Instance(world());
  if (!upgrades) return;
  // The tutorial's upgrade step asks for the gear card, whatever the policy would pick first.
  if (StartHeld() && upgrades->gear.CanAffordNextLevel()) {
    upgrades->gear.BuyNextLevel();
    _report.upgrades.push_back({upgrades->gear.name, upgrades->gear.Level()});
  }
  using Parameter = IncrementalParameterController::Parameter;
  // Whether a is the better buy than b under the policy (both affordable).
  const auto better = [this](const Parameter& a, const Parameter& b) {
    if (buy == BuyPolicy::Balanced && a.Level() != b.Level()) return a.Level() < b.Level();
    return a.GetNextLevelPrice() < b.GetNextLevelPrice();
  };
  for (;;) {
    Parameter* choice = nullptr;
    for (Parameter* p :
         {static_cast<Parameter*>(&upgrades->gear), &upgrades->extraction, &upgrades->income}) {
      if (buy == BuyPolicy::GreedyDistance && p == &upgrades->income) continue;
      if (p->CanAffordNextLevel() && (!choice || better(*p, *choice))) choice = p;
    }
    if (!choice) return;
    choice->BuyNextLevel();
    _report.upgrades.push_back({choice->name, choice->Level()});
  }
}

}  // namespace game
