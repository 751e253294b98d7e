#pragma once
// CarVisualController: the car's driver spawner. It makes a fresh driver from
// `driverTemplate` for every run, at the scene root, seated at `driverPoint`,
// and destroys it when the game restarts.
//
// A driver is made when the component is enabled and on every
// OnNewLevelLoaded, unless one already exists: a level chained ahead of the
// car mid-run leaves the flying driver alone, and after a restart (which
// destroys the driver) the reload's level load makes the next one. The new
// driver makes itself the active driver before its first frame.
//
// Disabling the car destroys its driver and unhooks the spawner from the
// session; enabling it again hooks it back on and seats a new driver, so a
// car that was switched off and on still has a driver to throw.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/data/prefab_ref.h"
#include "game/core/game_controller.h"
#include "game/driver/driver_controller.h"

namespace game {

class CarVisualController final : public engine::Component {
 public:
  // --- Content
  engine::PrefabRef driverTemplate;             // the driver; its root carries a DriverController
  engine::Ref<engine::GameObject> driverPoint;  // the seat on the car

  // --- State
  DriverController* spawnedDriver() const { return _spawnedDriver.get(); }  // the driver of the current run
  bool isDriverSpawned() const { return _isDriverSpawned; }

  // --- Spawning
  void CreateNewDriver();  // makes and seats a driver unless one exists
  void OnGameRestarted();  // destroys the current driver

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void OnEnable() override;   // hooks onto the session, then makes a driver
  void Start() override;      // hooks onto a session that woke after the car
  void OnDisable() override;  // destroys the driver and unhooks

 private:
  void Subscribe();
  void Unsubscribe();
  void RemoveDriver();  // destroys the driver, if any, and clears the flag

  engine::Ref<DriverController> _spawnedDriver;
  bool _isDriverSpawned = false;
  engine::Ref<GameController> _session;         // the controller the two handlers below are on
  engine::ListenerId _levelLoadedListener = 0;  // CreateNewDriver on OnNewLevelLoaded
  engine::ListenerId _restartListener = 0;      // OnGameRestarted on OnGameRestarted
};

}  // namespace game
