/*
 * Shows the best distance so far as a sign standing on the strip. The best is kept in the prefs
 * under saveId, as cumulative metres. A game start places the sign at that distance within the
 * active level; a lost game with a longer run stores the new best, moves the sign there and lets
 * it fall into place.
 */
#include "game/driver/drop_sign_controller.h"

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/storage/world_prefs.h"
#include "engine/tween/tweens.h"
#include "game/core/game_controller.h"
#include "game/core/level_manager.h"
#include "game/driver/distance_labels.h"
#include "game/driver/driver_controller.h"

namespace game {

void DropSignController::Reflect(engine::Reflector& r) {
  r.Field("model", model);
  r.Field("saveId", saveId);
  r.Field("fallAltitude", fallAltitude);
  r.Field("fallDuration", fallDuration);
  r.Field("distanceField", distanceField);
  r.Field("onFall", onFall);
  r.Field("_ease", _ease);
  r.Method("OnGameStarted", &DropSignController::OnGameStarted);
  r.Method("OnGameLost", &DropSignController::OnGameLost);
}

float DropSignController::CurrentDistance() const {
  // The default of -1 stands for no best yet, which callers test with < 0; a stored 0 is a real
  // best.
  return engine::PrefsOf(world()).GetFloat(saveId, -1.0f);
}

void DropSignController::SetCurrentDistance(float metres) {
  engine::PrefsOf(world()).SetFloat(saveId, metres);
}

void DropSignController::Start() {
  StartRoutine(StartUp());
}

engine::Routine DropSignController::StartUp() {
  // Hidden before the two-frame wait below, so a sign without a best does not appear meanwhile.
  if (CurrentDistance() < 0.0f) Show(false);
  // Read before any fall, because OnGameLost overwrites y and needs this height as the tween's
  // end.
  normalAltitude = transform().position().y;
  if (GameController* session = GameController::Instance(world())) {
    Listen(session->OnGameLost, [this] { OnGameLost(); });
    Listen(session->OnGameStarted, [this] { OnGameStarted(); });
  }
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  OnGameStarted();
}

void DropSignController::OnGameStarted() {
  const float best = CurrentDistance();
  if (best < 0.0f) {
    Show(false);
    return;
  }
  // At a game's first start the level manager has not handed out the active role yet; the start-up's own
  // call two frames later places the sign.
  const LevelManager* levels = LevelManager::Instance(world());
  if (const LevelController* active = levels ? levels->ActiveLevelController.get() : nullptr) {
    const glm::vec3 p = transform().position();
    // The best is measured along the whole strip, the position within the level: a best of 250 m
    // in a level starting at 200 m puts the sign at z = 50.
    transform().SetPosition({p.x, p.y, best - active->LevelStartDistance()});
  }
  Show(true);
  WriteLabel(best);
}

void DropSignController::OnGameLost() {
  const DriverController* driver = DriverController::ActiveDriver(world());
  ENGINE_FAIL_IF(!driver, *this, "DISTANCE", "the run ended without a driver; the best stays");
  const float total = driver->GetCumulativeDistance();
  // An equal distance is no new best. With none stored the comparison is against -1, so even a run
  // of 0 m counts.
  if (total <= CurrentDistance()) return;
  SetCurrentDistance(total);
  Show(true);  // before writing: a label whose object was inactive finds its text component when shown
  WriteLabel(total);
  const glm::vec3 p = transform().position();
  // The sign is lifted before the tween starts, so it drops from fallAltitude to normalAltitude;
  // the tween changes only y.
  transform().SetPosition({p.x, fallAltitude, driver->GetRealDistance()});
  engine::TweenPositionY(transform(), normalAltitude, fallDuration).SetEase(_ease).OnComplete([this] {
    onFall.Invoke();
  });
}

void DropSignController::Show(bool visible) {
  if (model) model->SetEnabled(visible);
  if (distanceField) distanceField->gameObject().SetActive(visible);
}

void DropSignController::WriteLabel(float cumulativeMetres) {
  if (distanceField) distanceField->UpdateText(IntegerLabel(world(), ShownFeet(world(), cumulativeMetres)));
}

}  // namespace game
