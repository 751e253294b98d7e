#pragma once
// LevelManager: the scene's level spawner. One frame after the scene starts
// it spawns the level of the saved level index, and GameController's reload
// sequence calls ReloadManager to start again on every restart. During a run
// the LevelControllers chain further levels through LoadLevel and hand the
// three roles below on; at most three levels exist at a time.
//
// Spawned levels are children of the manager's object. Every spawn raises
// GameController::OnNewLevelLoaded before the level is moved into place and
// before the manager has stored it in a role, so listeners that read
// ActiveLevelController during a restart still see the old level.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/data/asset.h"
#include "game/core/level_controller.h"
#include "game/core/level_data.h"
#include "game/core/singleton.h"

namespace game {

class GameController;

class LevelManager final : public Singleton<LevelManager> {
 public:
  // --- Settings
  // "If checked, level manager will load last played level automatically when game is started"
  bool AutoLoad = true;
  std::vector<engine::AssetRef<LevelData>> Levels;  // the level sequence, index 0 first

  // --- State
  bool DesignMode = false;      // a level placed by hand under the manager is in use (debug builds)
  int NumberOfTotalLevels = 0;  // entries of Levels, taken before the first frame
  engine::Ref<LevelController> ActiveLevelController;    // the level the car is in
  engine::Ref<LevelController> PreviousLevelController;  // the level the car has left, until it is destroyed
  engine::Ref<LevelController> NextLevelController;      // the level spawned ahead of the car

  // --- Levels
  // The entry for a level index. Past the last entry the levels from repeat_level_start on repeat in
  // order; when that value lies outside the list (-1: on purpose), each index past the last gets a level
  // drawn at random from a generator seeded by the index, so a restart replays the same level and the
  // distances stored for it stay true. nullptr when the list is empty.
  LevelData* GetDataOfIndex(int levelIndex);
  // Spawns `levelData`, raises OnNewLevelLoaded, then places the root at `spawnPosition` (world) and
  // sets its levelIndex. nullptr, with a LEVELS line, when the data cannot be spawned.
  LevelController* LoadLevel(LevelData* levelData, const glm::vec3& spawnPosition, int levelIndex);
  // A copy of the level's template under the manager's object; its root's LevelController. No event.
  LevelController* LoadLevelWithData(LevelData* levelData);
  // Destroys every spawned level and spawns the level of the saved index afresh as the active one.
  void ReloadManager();
  // Destroys `level` if it holds one of the three roles and clears that role; any other level is left alone.
  void DestroyLevel(LevelController* level);

  // --- Lifecycle
  void Start() override;  // takes GameController and starts the first-level routine
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Routine LoadFirstLevel();
  bool UseLevelPlacedByHand();
  int SavedLevel() const;  // Level of GameController; 0 without one

  engine::Ref<GameController> _gameController;
  bool _repeatWarningLogged = false;
};

}  // namespace game
