#pragma once
// LevelController: the root component of every spawned level. Each frame it
// watches the car and chains the strip along +z: it spawns the next level at
// its own end point before the car gets there, takes the active role when the
// car enters it (which raises the saved level index and the global action
// PassedCheckpoint), and, once active, destroys the level behind the car.
// LevelManager spawns the levels and holds the three roles (previous, active,
// next); this class decides when they change.
//
// The car is the first active object tagged kCarTag. The vehicle carries that
// tag, so tests (and scenes without a vehicle yet) put a tagged stand-in where
// the car would be and move it along z.
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class GameManager;
class LevelManager;

// What a level's distance-mark creator knows about the level's place on the
// strip. The creator implements it; a level answers from the first one among
// its children, and 0 when it has none.
class LevelDistances {
 public:
  virtual float LevelStartDistance() const = 0;  // cumulative metres at the level's start
  virtual float LevelEndDistance() const = 0;    // cumulative metres at its end

 protected:
  ~LevelDistances() = default;
};

class LevelController final : public engine::Component {
 public:
  static constexpr std::string_view kCarTag = "Player";  // the tag of the object whose z is the car's

  // --- Content (set in the level template)
  engine::Ref<engine::GameObject> levelEndPoint;  // where the next level's root is placed

  // --- Spawn data (set by LevelManager)
  int levelIndex = 0;              // the level index this level was spawned for (per-level stored data)
  bool firstSpawnedLevel = false;  // spawned at a start or restart, not by chaining

  // --- Derived
  glm::vec3 levelStartPoint() const;       // the level root's world position
  glm::vec3 carStartPoint() const;         // levelStartPoint + (0, 0, carStartOffset)
  float LevelStartDistance() const;        // from the level's distance-mark creator; 0 without one
  float LevelEndDistance() const;          // from the level's distance-mark creator; 0 without one
  bool isUsed() const { return _isUsed; }  // it has been the active level and the car has left it

  // --- Lifecycle
  void Awake() override;   // finds the manager and the distance-mark creator
  void Start() override;   // finds the race-stage manager
  void Update() override;  // the chaining step
  void Reflect(engine::Reflector& r) override;

 private:
  bool IsActive() const;
  std::optional<float> CarZ();  // the car's world z; empty when there is no car
  void SpawnNextLevel();
  void ActivateLevel();

  bool _isUsed = false;
  bool _missingEndPointLogged = false;
  engine::Ref<engine::Component> _flagCreator;  // implements LevelDistances
  engine::Ref<LevelManager> _levelManager;
  engine::Ref<GameManager> _gameManager;
  engine::Ref<engine::GameObject> _car;
};

}  // namespace game
