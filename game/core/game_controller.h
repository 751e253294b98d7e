#pragma once
// GameController: the player's session. It owns the saved level index and
// money, whether a level is being played, and the start, win, lose and restart
// events every other subsystem listens to; it runs the level-reload sequence,
// asks the app for portrait orientation and a locked frame rate, and watches
// for a frame rate that stays low.
//
// It is the only writer of "game_level" and "main_money", and it wipes the
// whole save when the application version changed. Every change is written to
// the save at once; a run's money still unbanked when the app closed (stored
// by GameManager) is banked at the next start.
//
// Callers: StartGame through OnNewLevelLoaded (autoStart) and the level start
// screen; LostGame by the driver once it has come to rest; ReloadLevel by the
// end screen's restart button; IncreaseLevel by the next-level button and by a
// level the car enters; SpendMoney by the upgrade buttons.
//
// Start-up: Awake restores the session (after the version check); Start adds
// StartGame to OnNewLevelLoaded, so the level manager's first spawn, one frame
// later, starts the first game with every listener in place.
#include <string_view>

#include "engine/core/routine.h"
#include "game/core/singleton.h"
#include "game/core/tarvo_callback.h"

namespace game {

class GameController final : public Singleton<GameController> {
 public:
  // --- Stored keys
  static constexpr std::string_view LevelSaveKey = "game_level";  // int: zero-based level index
  static constexpr std::string_view MoneySaveKey = "main_money";  // int: the player's money
  static constexpr std::string_view SaveVersionKey =
      "last_save_version";  // text: version that last wrote the save
  // int: the run's money not yet banked (GameManager writes it as it is earned; banking removes it)
  static constexpr std::string_view UnbankedMoneySaveKey = "unbanked_money";
  static constexpr int kMaxLevelIndex = 1'000'000;  // a stored level beyond reads as this

  // --- Settings
  bool autoSave =
      true;  // when false the whole save is erased when this controller goes, so nothing outlives the app
  // "If checked, start state will be triggered automatically when a level loaded"
  bool autoStart = true;
  // "If true game data will erased when game is updated in devices"
  bool clearDataForOldVersions = true;
  int lockFrameRate = 60;                 // frames per second asked of the app at creation
  bool allowInputOnlyInGameplay = false;  // touch input is off except while a level is played
  float lowFpsDetectDuration = 10.0f;     // game seconds the rate must stay low before low-FPS mode
  int lowFPSThreshold = 30;               // frames per second below which a frame counts as low

  // --- Events (a restart raises OnMoneyChanged, OnLevelChanged, OnGameRestarted, and a frame later
  //     OnNewLevelLoaded and OnGameStarted)
  TarvoCallback OnGameStarted;      // StartGame; listeners still see IsGameStarted() false
  TarvoCallback OnGameWin;          // WinGame; listeners still see IsGameStarted() true
  TarvoCallback OnGameLost;         // LostGame; listeners still see IsGameStarted() true
  TarvoCallback OnGameRestarted;    // the reload sequence
  TarvoCallbackInt OnLevelChanged;  // the new Level: IncreaseLevel, SetLevel, the reload sequence
  TarvoCallbackInt OnMoneyChanged;  // the new Money: EarnMoney, SpendMoney
  TarvoCallback OnNewLevelLoaded;   // raised by LevelManager whenever it has spawned a level

  // --- Session state
  bool IsGameStarted() const { return _isGameStarted; }  // a level is being played
  int Money() const { return _money; }
  int Level() const { return _level; }                     // zero-based index of the player's level
  bool IsFirstSession() const { return _isFirstSession; }  // no level index was stored at creation

  // --- Session
  void StartGame();  // no-op while started; OnGameStarted, then started
  void WinGame();    // no-op unless started; OnGameWin, then not started
  void LostGame();   // no-op unless started; OnGameLost, then not started
  // Banks the run's money (GameManager's LevelMoney; mid-run it is cleared, so it is banked once), then,
  // unless a level is being played, raises OnLevelChanged and OnGameRestarted and one frame later has
  // LevelManager spawn the level afresh.
  void ReloadLevel();

  // --- Money and level (each stored at once, then its event raised)
  void EarnMoney(int amount);   // no bounds beyond the int range, where it stops
  bool SpendMoney(int amount);  // false, changing nothing, when Money() < amount; all of it may be spent
  void IncreaseLevel();
  void SetLevel(int levelIndex);
  void
  ClearSaveData();  // erases the whole save, every key of every subsystem; Money and Level stay in memory

  // --- Lifecycle
  void Awake() override;   // registers, checks the save version, restores the session, asks for portrait and
                           // the frame rate
  void Start() override;   // StartGame on OnNewLevelLoaded (autoStart), money read again
  void Update() override;  // the low-frame-rate detector
  void OnDestroy() override;  // erases the save unless autoSave
  void Reflect(engine::Reflector& r) override;

 private:
  void CheckSaveVersion();
  void BankUnbankedMoney();
  void DetectLowFrameRate();
  void SetMoneyStored(int money);
  void SetLevelStored(int level);
  engine::Routine ReloadSequence();

  bool _isGameStarted = false;
  int _money = 0;
  int _level = 0;
  bool _isFirstSession = false;
  float _fpsDeltaTime = 0.0f;       // smoothed real frame time, seconds
  bool _lowFpsDetected = false;     // low-FPS mode declared (once per controller)
  float _lowFpsDetectTimer = 0.0f;  // game seconds the rate has been low without a break
};

}  // namespace game
