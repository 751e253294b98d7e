#include "game/core/game_controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

#include "engine/core/app_settings.h"
#include "engine/data/reflector.h"
#include "engine/input/touch_input.h"
#include "engine/storage/world_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/global_action_controller.h"
#include "game/core/level_manager.h"

namespace game {
namespace {

constexpr float kFpsSmoothing = 0.1f;  // share of each new real frame time in the smoothed one

// Money and level stop at the ends of the int range instead of wrapping: a save edited by hand, or a
// very long session, must not turn a fortune into debt.
int SaturatingAdd(int value, std::int64_t amount) {
  const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// --- Session ---------------------------------------------------------------

void GameController::StartGame() {
  if (_isGameStarted) return;
  OnGameStarted.Invoke();
  _isGameStarted = true;
  if (allowInputOnlyInGameplay) engine::TouchInputOf(world()).SetEnabled(true);
}

void GameController::WinGame() {
  if (!_isGameStarted) return;
  OnGameWin.Invoke();
  _isGameStarted = false;
  if (allowInputOnlyInGameplay) engine::TouchInputOf(world()).SetEnabled(false);
}

void GameController::LostGame() {
  if (!_isGameStarted) return;
  OnGameLost.Invoke();
  _isGameStarted = false;
  if (allowInputOnlyInGameplay) engine::TouchInputOf(world()).SetEnabled(false);
}

void GameController::ReloadLevel() {
  GameManager* race = GameManager::Instance(world());
  engine::Prefs& prefs = engine::PrefsOf(world());
  engine::Prefs::Batch banking(prefs);  // the money and the emptied run money are one change on disk
  EarnMoney(race ? race->LevelMoney() : 0);
  prefs.DeleteKey(UnbankedMoneySaveKey);
  // Banked mid-run, the money leaves the run, or the restart at its end would bank it a second time.
  // After a run the restart's reset clears it anyway.
  if (race && _isGameStarted) race->SetLevelMoney(0);
  banking.Commit();
  StartRoutine(ReloadSequence());
}

engine::Routine GameController::ReloadSequence() {
  if (_isGameStarted) co_return;  // a restart button pressed mid-run only banks the money
  OnLevelChanged.Invoke(_level);
  OnGameRestarted.Invoke();
  co_await engine::NextFrame{};
  if (LevelManager* levels = LevelManager::Instance(world())) levels->ReloadManager();
}

// --- Money and level -------------------------------------------------------

void GameController::EarnMoney(int amount) {
  SetMoneyStored(SaturatingAdd(_money, amount));
}

bool GameController::SpendMoney(int amount) {
  if (_money < amount) return false;
  SetMoneyStored(SaturatingAdd(_money, -static_cast<std::int64_t>(amount)));
  return true;
}

void GameController::IncreaseLevel() {
  SetLevelStored(SaturatingAdd(_level, 1));
}

void GameController::SetLevel(int levelIndex) {
  SetLevelStored(levelIndex);
}

void GameController::ClearSaveData() {
  engine::PrefsOf(world()).DeleteAll();
}

void GameController::SetMoneyStored(int money) {
  _money = money;
  engine::PrefsOf(world()).SetInt(MoneySaveKey, _money);
  OnMoneyChanged.Invoke(_money);
}

void GameController::SetLevelStored(int level) {
  _level = level;
  engine::PrefsOf(world()).SetInt(LevelSaveKey, _level);
  OnLevelChanged.Invoke(_level);
}

// --- Lifecycle -------------------------------------------------------------

void GameController::Awake() {
  Singleton::Awake();
  engine::AppSettings& app = engine::AppSettingsOf(world());
  app.orientation = engine::ScreenOrientation::Portrait;
  CheckSaveVersion();

  const engine::Prefs& prefs = engine::PrefsOf(world());
  // Nothing is written back: the key first appears at the first level change.
  _isFirstSession = prefs.GetInt(LevelSaveKey, -1) < 0;
  _level = prefs.GetIntInRange(LevelSaveKey, 0, kMaxLevelIndex);
  _money = prefs.GetIntInRange(MoneySaveKey, 0, std::numeric_limits<int>::max());
  BankUnbankedMoney();

  if (allowInputOnlyInGameplay) engine::TouchInputOf(world()).SetEnabled(false);
  app.targetFrameRate = lockFrameRate;
  app.vSyncCount = 0;
}

// The first launch after installation only records the version; an update erases everything first.
void GameController::CheckSaveVersion() {
  engine::Prefs& prefs = engine::PrefsOf(world());
  const std::string& version = engine::AppSettingsOf(world()).version;
  const std::string stored = prefs.GetString(SaveVersionKey);
  if (stored == version && !stored.empty()) return;
  // The wipe and the new version are one change on disk: a kill between them must not leave an old save
  // marked as new.
  engine::Prefs::Batch batch(prefs);
  if (!stored.empty() && clearDataForOldVersions) {
    world().log.Info("GAME", "save written by version " + stored + ", now " + version + ": erasing it");
    prefs.DeleteAll();
  }
  prefs.SetString(SaveVersionKey, version);
}

void GameController::BankUnbankedMoney() {
  engine::Prefs& prefs = engine::PrefsOf(world());
  const int unbanked = prefs.GetIntInRange(UnbankedMoneySaveKey, 0, std::numeric_limits<int>::max());
  if (!prefs.HasKey(UnbankedMoneySaveKey)) return;
  engine::Prefs::Batch banking(prefs);
  if (unbanked > 0)
    world().log.Info("GAME",
                     "banking " + std::to_string(unbanked) + " of money earned before the app closed");
  _money = SaturatingAdd(_money, unbanked);
  prefs.SetInt(MoneySaveKey, _money);
  prefs.DeleteKey(UnbankedMoneySaveKey);
}

void GameController::Start() {
  if (autoStart) Listen(OnNewLevelLoaded, [this] { StartGame(); });
  _money = engine::PrefsOf(world()).GetIntInRange(MoneySaveKey, 0, std::numeric_limits<int>::max());
}

void GameController::Update() {
  DetectLowFrameRate();
}

// The smoothing follows real time, the timer game time: a slowed game takes longer to declare the
// mode, a frozen one never does.
void GameController::DetectLowFrameRate() {
  const engine::Time& time = world().time;
  _fpsDeltaTime += (time.unscaledDeltaTime() - _fpsDeltaTime) * kFpsSmoothing;
  // 1 / _fpsDeltaTime < threshold, without dividing by the 0 of the first frames.
  const bool low = _fpsDeltaTime * static_cast<float>(lowFPSThreshold) > 1.0f;
  if (_lowFpsDetected || !low) {
    _lowFpsDetectTimer = 0.0f;
    return;
  }
  _lowFpsDetectTimer += time.deltaTime();
  if (_lowFpsDetectTimer <= lowFpsDetectDuration) return;
  _lowFpsDetected = true;
  std::ostringstream line;
  line << "low frame rate mode: below " << lowFPSThreshold << " frames per second for "
       << lowFpsDetectDuration << " s (now about " << static_cast<int>(1.0f / _fpsDeltaTime) << ")";
  world().log.Info("GAME", line.str());
  if (GlobalActionController* actions = GlobalActionController::Instance(world()))
    actions->OnLowFPSMode.Invoke();
}

void GameController::OnDestroy() {
  if (!autoSave) engine::PrefsOf(world()).DeleteAll();
}

void GameController::Reflect(engine::Reflector& r) {
  r.Field("autoSave", autoSave);
  r.Field("autoStart", autoStart);
  r.Field("clearDataForOldVersions", clearDataForOldVersions);
  r.Field("lockFrameRate", lockFrameRate);
  r.Field("allowInputOnlyInGameplay", allowInputOnlyInGameplay);
  r.Field("lowFpsDetectDuration", lowFpsDetectDuration);
  r.Field("lowFPSThreshold", lowFPSThreshold);
  r.Method("StartGame", &GameController::StartGame);
  r.Method("WinGame", &GameController::WinGame);
  r.Method("LostGame", &GameController::LostGame);
  r.Method("ReloadLevel", &GameController::ReloadLevel);
  r.Method("EarnMoney", &GameController::EarnMoney);
  r.Method("IncreaseLevel", &GameController::IncreaseLevel);
  r.Method("SetLevel", &GameController::SetLevel);
  r.Method("ClearSaveData", &GameController::ClearSaveData);
}

}  // namespace game
