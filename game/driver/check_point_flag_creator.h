#pragma once
// CheckPointFlagCreator: one per level template. It fixes where the level lies
// along the strip (its start and end distance, cumulative metres), stands a
// checkpoint flag in the level that shows the start distance in feet, and
// opens the flag when the player reaches a new level. The level's
// LevelController answers its own LevelStartDistance and LevelEndDistance
// from here.
//
// The distances are computed the first time a level index is spawned and kept
// in the save under "level_distance" + the index, as the vector (start, end);
// every later spawn, also after a restart of the app, reads them back, so the
// strip's layout is fixed by the first spawn of each level:
//   the level play starts in   start = carStartOffset
//   a level chained on         start = the end distance of the active level
//   either                     end = start + the local z of the level's end point
// A stored (0, 0) counts as nothing stored. A level chained while no level is
// active gets no distances (both 0) and its flag keeps the template's text.
//
// The flag of the level in which play starts is shown open (turned by -90
// degrees about the world's z axis); the others open on the next level
// change, turning to the world rotation (0, -90, 0) in 0.2 s, so a flag
// template is built closed with a rotation that turns into that one.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/prefab_ref.h"
#include "game/core/level_controller.h"

namespace game {

class CheckPointFlagCreator final : public engine::Component, public LevelDistances {
 public:
  static constexpr const char* kSaveKeyPrefix = "level_distance";  // + the level index in decimal

  // --- Settings (content fields)
  engine::PrefabRef checkPointFlagTemplate;  // the flag; a TextController in it shows the distance
  float startOffset = 0.0f;                  // metres: the flag's local z in the level

  // --- State
  bool _flagOpened = false;
  engine::Ref<engine::GameObject> spawnedFlag;   // made from the template, a child of this object
  engine::Ref<LevelController> levelController;  // the level this component is in

  // --- The level's place on the strip (cumulative metres)
  float LevelStartDistance() const override { return _levelStartDistance; }
  void SetLevelStartDistance(float metres) { _levelStartDistance = metres; }
  float LevelEndDistance() const override { return _levelEndDistance; }
  void SetLevelEndDistance(float metres) { _levelEndDistance = metres; }

  // --- Events
  void OnLevelChanged(int level);  // opens the flag once; a listener of GameController::OnLevelChanged

  // --- Lifecycle
  void Start() override;  // the flag, the distances and the label; listens until this component goes
  void Reflect(engine::Reflector& r) override;

 private:
  void SpawnFlag(float carStartOffset);
  bool ComputeDistances(float carStartOffset);  // false when no level is active to follow
  void WriteLabel();

  float _levelStartDistance = 0.0f;
  float _levelEndDistance = 0.0f;
};

}  // namespace game
