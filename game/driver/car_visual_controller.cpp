/*
 * Keeps at most one spawned driver per car, with _isDriverSpawned as the gate. Level loads and
 * enabling the component both lead to CreateNewDriver, which does nothing while the flag is set;
 * restarts and disabling lead to RemoveDriver, which clears it. The session may not exist yet when
 * the car is enabled, so Subscribe is tried again in Start and does nothing once it has succeeded.
 */
#include "game/driver/car_visual_controller.h"

#include "engine/core/world.h"
#include "engine/data/content.h"
#include "engine/data/reflector.h"

namespace game {
namespace {
constexpr const char* kTag = "DRIVER";
}

void CarVisualController::Reflect(engine::Reflector& r) {
  r.Field("driverTemplate", driverTemplate);
  r.Field("driverPoint", driverPoint);
}

// --- Spawning --------------------------------------------------------------------

void CarVisualController::CreateNewDriver() {
  if (_isDriverSpawned) return;
  ENGINE_FAIL_IF(!driverTemplate, *this, kTag, "no driverTemplate; the car has no driver");
  // Placed at the seat before anything wakes, so the bones never start where the template was drawn.
  engine::Content& content = engine::ContentOf(world());
  engine::GameObject* made = nullptr;
  if (driverPoint) {
    const engine::Transform& seat = driverPoint->transform();
    made = content.Instantiate(driverTemplate, seat.position(), seat.rotation(), nullptr);
  } else {
    LogWarning(kTag, "no driverPoint; the driver stays where its template puts it");
    made = content.Instantiate(driverTemplate, nullptr);
  }
  if (!made) return;  // the content layer has said why
  DriverController* driver = made->GetComponent<DriverController>();
  if (!driver) {
    world().log.Error(kTag, driverTemplate.file + ": the driver template's root has no DriverController");
    // The flag is still clear here, so the wrong object is removed instead of piling up, and the
    // next level load tries again.
    world().Destroy(*made);
    return;
  }
  driver->carPivot = driverPoint;
  _spawnedDriver = driver;
  _isDriverSpawned = true;
}

void CarVisualController::OnGameRestarted() {
  RemoveDriver();
}

void CarVisualController::RemoveDriver() {
  // The object is destroyed before the reference is reset, since the reference is the only way to
  // reach it.
  if (DriverController* driver = _spawnedDriver.get()) world().Destroy(driver->gameObject());
  _spawnedDriver.Reset();
  _isDriverSpawned = false;
}

// --- Session hooks -----------------------------------------------------------------

void CarVisualController::Subscribe() {
  // Without this check OnEnable and Start would both add listeners, and Unsubscribe could remove
  // only the second pair, whose ids had overwritten the first.
  if (_session) return;
  GameController* session = GameController::Instance(world());
  if (!session) return;
  _session = session;
  _levelLoadedListener = Listen(session->OnNewLevelLoaded, [this] { CreateNewDriver(); });
  _restartListener = Listen(session->OnGameRestarted, [this] { OnGameRestarted(); });
}

void CarVisualController::Unsubscribe() {
  // If the session is already gone there is nothing to remove from, but the ids are still cleared
  // so that a later Subscribe starts afresh.
  if (GameController* session = _session.get()) {
    session->OnNewLevelLoaded.Remove(_levelLoadedListener);
    session->OnGameRestarted.Remove(_restartListener);
  }
  _session.Reset();
  _levelLoadedListener = 0;
  _restartListener = 0;
}

// --- Lifecycle -----------------------------------------------------------------------

void CarVisualController::OnEnable() {
  Subscribe();
  CreateNewDriver();
}

void CarVisualController::Start() {
  Subscribe();
}

void CarVisualController::OnDisable() {
  RemoveDriver();
  Unsubscribe();
}

}  // namespace game
