/*
 * Turns a level index into a spawned and placed level. GetDataOfIndex picks the entry,
 * LoadLevelWithData instantiates its template, and LoadLevel raises the event and places the
 * result. The first-level routine and ReloadManager both run this chain with the index from
 * SavedLevel, then store the level in the active role themselves. Start has to come first, as it
 * takes the GameController reference that SavedLevel and the event calls read.
 */
#include "game/core/level_manager.h"

#include <string>

#include "engine/core/app_settings.h"
#include "engine/core/random.h"
#include "engine/data/content.h"
#include "engine/data/reflector.h"
#include "game/core/game_controller.h"
#include "game/core/remote_parameters.h"

namespace game {
namespace {

constexpr const char* kTag = "LEVELS";
// Mixed into the level index for random picks, so that small indices do not all seed alike.
constexpr std::uint64_t kRandomPickSalt = 0x6c6576656c73ULL;

}  // namespace

void LevelManager::Reflect(engine::Reflector& r) {
  r.Field("AutoLoad", AutoLoad);
  r.Field("Levels", Levels);
}

void LevelManager::Start() {
  _gameController = GameController::Request(world());
  // Taken before the routine starts, because LoadFirstLevel reads this count to decide whether
  // there is anything to load.
  NumberOfTotalLevels = static_cast<int>(Levels.size());
  StartRoutine(LoadFirstLevel());
}

engine::Routine LevelManager::LoadFirstLevel() {
  // Every Start of the scene has run by the next frame, so every listener of OnNewLevelLoaded is in place.
  co_await engine::NextFrame{};
  // Tested ahead of the empty list, so in a debug build a hand-placed level works with no Levels
  // configured. It is neither moved nor marked as the first spawned level.
  if (engine::AppSettingsOf(world()).debugBuild && UseLevelPlacedByHand()) co_return;
  if (NumberOfTotalLevels == 0) {
    world().log.Warning(kTag, "no levels configured; the level manager removes itself");
    world().Destroy(gameObject());
    co_return;
  }
  if (!AutoLoad) co_return;
  const int level = SavedLevel();
  LevelController* first = LoadLevel(GetDataOfIndex(level), glm::vec3(0.0f), level);
  if (!first) co_return;
  ActiveLevelController = first;
  first->transform().SetPosition({0.0f, 0.0f, -RemoteParameters::Current(world()).carStartOffset});
  first->firstSpawnedLevel = true;
}

// A designer's aid: a level put under the manager by hand is played instead of the saved one.
bool LevelManager::UseLevelPlacedByHand() {
  LevelController* placed = gameObject().GetComponentInChildren<LevelController>();
  if (!placed) return false;
  // The role is set before the event here, so listeners already find the placed level in it; in
  // LoadLevel the caller stores the level only afterwards.
  ActiveLevelController = placed;
  DesignMode = true;
  if (GameController* session = _gameController.get(); session && session->OnNewLevelLoaded.HasListeners())
    session->OnNewLevelLoaded.Invoke();
  return true;
}

int LevelManager::SavedLevel() const {
  const GameController* session = _gameController.get();
  return session ? session->Level() : 0;
}

LevelData* LevelManager::GetDataOfIndex(int levelIndex) {
  const int n = static_cast<int>(Levels.size());
  if (n == 0) return nullptr;
  if (levelIndex < 0) {
    world().log.Warning(kTag, "level index " + std::to_string(levelIndex) + " is negative; using level 0");
    return Levels[0].get();
  }
  if (levelIndex < n) return Levels[levelIndex].get();
  const int r = RemoteParameters::Current(world()).repeat_level_start;
  // With n = 10 and r = 4 the entries 4 to 9 repeat: index 10 gives 4, 15 gives 9 and 16 gives 4
  // again. Since r < n, the divisor is at least 1.
  if (r >= 0 && r < n) return Levels[r + (levelIndex - n) % (n - r)].get();
  if (r != -1 && !_repeatWarningLogged) {
    world().log.Warning(kTag, "repeat_level_start " + std::to_string(r) + " lies outside 0.." +
                                  std::to_string(n - 1) + "; levels past the last are picked at random");
    _repeatWarningLogged = true;
  }
  // The generator lives for this one call and its seed holds nothing but the salt and the index.
  // The pick also depends on n, so adding or removing entries can change which level an index past
  // the end gets.
  engine::Random pick(kRandomPickSalt + static_cast<std::uint64_t>(levelIndex));
  return Levels[pick.Range(0, n)].get();
}

LevelController* LevelManager::LoadLevelWithData(LevelData* levelData) {
  if (!levelData || !levelData->levelTemplate) {
    const std::string what = !levelData ? "no level data" : "no levelTemplate in " + levelData->levelName();
    world().log.Error(kTag, what + "; no level spawned");
    return nullptr;
  }
  engine::GameObject* root = engine::ContentOf(world()).Instantiate(levelData->levelTemplate, &gameObject());
  if (!root) return nullptr;  // the content layer has said why
  auto* level = root->GetComponent<LevelController>();
  if (!level) {
    world().log.Error(kTag, levelData->levelTemplate.file + ": the template's root has no LevelController");
    // Without a LevelController the copy could not be held by any role, and nothing here would
    // destroy it later, so it goes at once and the caller gets null.
    world().Destroy(*root);
  }
  return level;
}

LevelController* LevelManager::LoadLevel(LevelData* levelData, const glm::vec3& spawnPosition,
                                         int levelIndex) {
  LevelController* level = LoadLevelWithData(levelData);
  if (!level) return nullptr;
  if (GameController* session = _gameController.get(); session && session->OnNewLevelLoaded.HasListeners())
    session->OnNewLevelLoaded.Invoke();
  level->transform().SetPosition(spawnPosition);
  level->levelIndex = levelIndex;
  return level;
}

void LevelManager::ReloadManager() {
  // The roles keep their old levels until the end of the frame, when the destroyed ones read as empty.
  for (const engine::Ref<LevelController>* role :
       {&PreviousLevelController, &NextLevelController, &ActiveLevelController})
    if (*role) world().Destroy((*role)->gameObject());
  const int level = SavedLevel();
  LevelController* fresh = LoadLevel(GetDataOfIndex(level),
                                     {0.0f, 0.0f, -RemoteParameters::Current(world()).carStartOffset}, level);
  // Assigned even when null, so after a failed spawn the active role is empty instead of keeping
  // the level just destroyed.
  ActiveLevelController = fresh;
  if (fresh) fresh->firstSpawnedLevel = true;
}

void LevelManager::DestroyLevel(LevelController* level) {
  if (!level) return;
  for (engine::Ref<LevelController>* role :
       {&PreviousLevelController, &ActiveLevelController, &NextLevelController})
    if (*role == level) {
      world().Destroy(level->gameObject());
      // Clearing the role now keeps it from showing the destroyed level for the rest of the frame.
      role->Reset();
      return;
    }
}

}  // namespace game
