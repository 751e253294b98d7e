/*
 * Moves a level through the manager's next, active and previous slots by comparing the car's z
 * with the level's own start and end. Update does the deciding: during the race the active level
 * first drops the one behind it, then fills the next slot; a level in the next slot promotes
 * itself once the car reaches its start. Promotion empties that slot and raises the session's
 * level, and the new active level relies on both when it spawns its successor.
 */
#include "game/core/level_controller.h"

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/core/global_action_controller.h"
#include "game/core/level_manager.h"
#include "game/core/remote_parameters.h"

namespace game {
namespace {

// Depth first, in creation order of the roots and child order below them.
engine::GameObject* FindActiveWithTag(engine::GameObject& go, std::string_view tag) {
  // Children of an inactive object are inactive in the hierarchy too, so the whole branch can be
  // skipped.
  if (!go.activeInHierarchy()) return nullptr;
  if (go.CompareTag(tag)) return &go;
  for (engine::Transform* child : go.transform().children())
    if (engine::GameObject* found = FindActiveWithTag(child->gameObject(), tag)) return found;
  return nullptr;
}

}  // namespace

void LevelController::Reflect(engine::Reflector& r) {
  r.Field("levelEndPoint", levelEndPoint);
  r.Field("levelIndex", levelIndex);
  r.Field("firstSpawnedLevel", firstSpawnedLevel);
}

void LevelController::Awake() {
  _levelManager = LevelManager::Instance(world());
  for (engine::Component* c : gameObject().GetComponentsInChildren<engine::Component>(true))
    if (dynamic_cast<LevelDistances*>(c)) {
      // LevelDistances is not a component type, so the reference is kept as a plain component and
      // the distance getters cast it back.
      _flagCreator = c;
      break;
    }
}

void LevelController::Start() {
  _gameManager = GameManager::Request(world());
}

glm::vec3 LevelController::levelStartPoint() const {
  return transform().position();
}

glm::vec3 LevelController::carStartPoint() const {
  return levelStartPoint() + glm::vec3(0.0f, 0.0f, RemoteParameters::Current(world()).carStartOffset);
}

float LevelController::LevelStartDistance() const {
  // A cast from null yields null, so a level without a creator falls through to 0.
  const auto* creator = dynamic_cast<const LevelDistances*>(_flagCreator.get());
  return creator ? creator->LevelStartDistance() : 0.0f;
}

float LevelController::LevelEndDistance() const {
  const auto* creator = dynamic_cast<const LevelDistances*>(_flagCreator.get());
  return creator ? creator->LevelEndDistance() : 0.0f;
}

bool LevelController::IsActive() const {
  return _levelManager && _levelManager->ActiveLevelController == this;
}

std::optional<float> LevelController::CarZ() {
  // The scene is searched only while no car is held; once one is found, its tag is not checked
  // again.
  if (!_car)
    for (engine::GameObject* root : world().rootObjects())
      if (engine::GameObject* found = FindActiveWithTag(*root, kCarTag)) {
        _car = found;
        break;
      }
  if (!_car) return std::nullopt;
  return _car->transform().position().z;
}

void LevelController::Update() {
  if (!_levelManager) return;
  const std::optional<float> z = CarZ();
  if (!z) return;
  // Without a GameManager the stage reads as Launch: nothing is spawned ahead or destroyed, but a
  // waiting level can still be activated.
  const RaceStage stage = _gameManager ? _gameManager->ActiveStage() : RaceStage::Launch;
  const RemoteParameterValues& params = RemoteParameters::Current(world());
  const bool active = IsActive();
  // In the Driver stage every level takes this branch, active or not, which keeps the activation
  // branch below from running after a crash.
  if ((active && stage == RaceStage::Car) || stage == RaceStage::Driver) {
    LevelController* previous = _levelManager->PreviousLevelController.get();
    // With the start at z 500 and an offset of 12, the previous level goes on the first frame the
    // car is beyond 512. The return leaves the spawn test to a later frame.
    if (active && previous && *z > levelStartPoint().z + params.carStartOffset) {
      _levelManager->DestroyLevel(previous);
      return;
    }
    // Only the active level spawns ahead: the level left behind would put its next level on top of the
    // active one while the driver flies.
    if (!active) return;
    if (!levelEndPoint) {
      if (!_missingEndPointLogged) LogError("LEVELS", "no levelEndPoint; no level can follow this one");
      _missingEndPointLogged = true;
      return;
    }
    // With the end at z 1000 and an offset of 300, spawning begins beyond 700. The test stays true
    // on later frames; the filled next slot stops repeats.
    if (*z > levelEndPoint->transform().position().z - params.newLevelSpawnOffset) SpawnNextLevel();
  } else if (!_isUsed && *z >= levelStartPoint().z) {
    ActivateLevel();
  }
}

void LevelController::SpawnNextLevel() {
  if (_levelManager->NextLevelController) return;
  const GameController* session = GameController::Request(world());
  // The session's level is that of the active level, so at 4 the new one is spawned with index 5.
  // With no session the count starts from 0 and gives 1.
  const int next = (session ? session->Level() : 0) + 1;
  _levelManager->NextLevelController = _levelManager->LoadLevel(_levelManager->GetDataOfIndex(next),
                                                                levelEndPoint->transform().position(), next);
}

void LevelController::ActivateLevel() {
  LevelManager& manager = *_levelManager;
  // The active level also gets here, for example during the countdown, and must leave the roles
  // alone.
  if (manager.NextLevelController != this) return;
  if (LevelController* left = manager.ActiveLevelController.get()) {
    // A level shorter than the offsets could still have one behind it; it must not outlive its role.
    manager.DestroyLevel(manager.PreviousLevelController.get());
    manager.ActiveLevelController.Reset();
    manager.PreviousLevelController = left;
    // The car is still past the old level's start, so this flag is what keeps Update from trying
    // to activate it again.
    left->_isUsed = true;
  }
  manager.ActiveLevelController = this;
  manager.NextLevelController.Reset();
  // The slots are settled first because IncreaseLevel raises OnLevelChanged, whose listeners
  // should find this level active. PassedCheckpoint follows, so its listeners read the raised
  // level.
  if (GameController* session = GameController::Request(world())) session->IncreaseLevel();
  if (GlobalActionController* actions = GlobalActionController::Request(world());
      actions && actions->PassedCheckpoint.HasListeners())
    actions->PassedCheckpoint.Invoke();
}

}  // namespace game
