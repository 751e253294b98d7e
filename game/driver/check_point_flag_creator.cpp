/*
 * Puts a flag at the start of a level, labels it with the distance at which the level begins, and
 * turns it open when the level changes. Start does most of the work: it finds the level, spawns
 * the flag, listens for level changes, then takes the level's start and end distances from the
 * saved preferences or computes and saves them. Computing needs the level before it, so the saved
 * pair also spares later starts that lookup. _flagOpened makes the opening happen once.
 */
#include "game/driver/check_point_flag_creator.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/data/content.h"
#include "engine/data/reflector.h"
#include "engine/storage/world_prefs.h"
#include "engine/tween/tweens.h"
#include "game/core/game_controller.h"
#include "game/core/level_manager.h"
#include "game/core/prefs_x.h"
#include "game/core/remote_parameters.h"
#include "game/core/text_controller.h"
#include "game/driver/distance_labels.h"

namespace game {
namespace {

constexpr float kSameVector = 9.99999944e-11f;  // squared distance below which two vectors count as equal
constexpr float kOpenSeconds = 0.2f;
const glm::vec3 kOpenRotation{0.0f, -90.0f, 0.0f};  // world Euler degrees of an open flag

}  // namespace

void CheckPointFlagCreator::Reflect(engine::Reflector& r) {
  r.Field("checkPointFlagTemplate", checkPointFlagTemplate);
  r.Field("startOffset", startOffset);
  r.Method("OnLevelChanged", &CheckPointFlagCreator::OnLevelChanged);
}

void CheckPointFlagCreator::Start() {
  const float carStartOffset = RemoteParameters::Current(world()).carStartOffset;
  // Must come before SpawnFlag, which asks the level whether it is the first one.
  levelController = gameObject().GetComponentInParent<LevelController>();
  SpawnFlag(carStartOffset);
  // Hooked up before the check below can leave the method, so a flag outside a level still opens.
  if (GameController* session = GameController::Instance(world()))
    Listen(session->OnLevelChanged, [this](int level) { OnLevelChanged(level); });
  ENGINE_FAIL_IF(!levelController, *this, "DISTANCE", "not inside a level; the flag shows no distance");

  const std::string key = kSaveKeyPrefix + std::to_string(levelController->levelIndex);
  const glm::vec2 stored = PrefsX::GetVector2(engine::PrefsOf(world()), key);
  // The dot product is the squared length, so a pair of practically zero counts as nothing stored
  // and is computed again.
  if (glm::dot(stored, stored) >= kSameVector) {
    _levelStartDistance = stored.x;
    _levelEndDistance = stored.y;
  } else if (ComputeDistances(carStartOffset)) {
    PrefsX::SetVector2(engine::PrefsOf(world()), key, {_levelStartDistance, _levelEndDistance});
  } else {
    return;
  }
  WriteLabel();
}

void CheckPointFlagCreator::SpawnFlag(float carStartOffset) {
  ENGINE_FAIL_IF(!checkPointFlagTemplate, *this, "DISTANCE",
                 "no checkPointFlagTemplate; the level has no flag");
  engine::GameObject* flag = engine::ContentOf(world()).Instantiate(checkPointFlagTemplate, &gameObject());
  if (!flag) return;
  spawnedFlag = flag;
  // Without a level this is false, and the flag is placed like one of a chained level. With
  // startOffset 2 and carStartOffset 5, the first level's flag stands at z 7 and the others at 2.
  const bool first = levelController && levelController->firstSpawnedLevel;
  engine::Transform& t = flag->transform();
  // In the first level the car stands carStartOffset into the level, and its flag marks that line.
  t.SetLocalPosition(
      {t.localPosition().x, t.localPosition().y, startOffset + (first ? carStartOffset : 0.0f)});
  if (first) {
    // Multiplying from the left turns the flag about the world's z axis, whatever way the template
    // faces. Marking it opened keeps OnLevelChanged from turning it again.
    t.SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 0.0f, 1.0f)) * t.rotation());
    _flagOpened = true;
  }
}

bool CheckPointFlagCreator::ComputeDistances(float carStartOffset) {
  float start = carStartOffset;
  if (!levelController->firstSpawnedLevel) {
    // A chained level follows the one the car is in, which is the level before it on the strip.
    const LevelManager* manager = LevelManager::Instance(world());
    const LevelController* before = manager ? manager->ActiveLevelController.get() : nullptr;
    // With no level to continue from, nothing is saved and no label is written, so a wrong start
    // is not kept for later runs.
    if (!before) return false;
    start = before->LevelEndDistance();
  }
  float length = 0.0f;
  if (const engine::GameObject* end = levelController->levelEndPoint.get())
    length = end->transform().localPosition().z;
  else
    LogError("DISTANCE", "the level has no levelEndPoint; its length counts as 0");
  // Distances add up along the strip: if the level before ends at 105 and this one is 200 long, it
  // spans 105 to 305.
  _levelStartDistance = start;
  _levelEndDistance = start + length;
  return true;
}

void CheckPointFlagCreator::WriteLabel() {
  TextController* label = gameObject().GetComponentInChildren<TextController>(true);
  ENGINE_FAIL_IF(!label, *this, "DISTANCE", "the flag has no TextController; no distance is shown");
  label->UpdateText(IntegerLabel(world(), ShownFeet(world(), _levelStartDistance)));
}

void CheckPointFlagCreator::OnLevelChanged(int /*level*/) {
  // The level number is ignored: whichever change comes first after spawning opens this flag, and
  // later ones stop here.
  if (_flagOpened) return;
  if (spawnedFlag)
    engine::TweenRotation(spawnedFlag->transform(), kOpenRotation, kOpenSeconds, engine::RotateMode::Fast);
  _flagOpened = true;
}

}  // namespace game
