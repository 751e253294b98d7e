#pragma once
// IncrementalParameter<T>: one idle upgrade. It has a value for each of its
// levels and a price for each step up, and its level lives in the save under
// GUID() + "_level". Money earned in races buys the next level.
//
// The parameter is a plain record configured inside IncrementalParameterController,
// which binds it to its world when it is created. The level is never cached:
// every read asks the save and every write goes to it at once, so clearing the
// save returns every parameter to level 0 on the spot.
//
// Buying (BuyNextLevel), in order:
//   1. the next price is taken; a negative one (last level, or a negative price
//      in the data) fails with "Cannot buy next level, price is negative" and
//      changes nothing;
//   2. GameController spends it (its answer is not consulted: callers check
//      CanAffordNextLevel first, as the upgrade button does);
//   3. the new level is stored, then OnLevelChanged is raised with it (the
//      registry's rank deposit is its first listener);
//   4. the registry's OnParamterUpgrade is raised with the parameter's name.
// With no GameController step 2 spends nothing; with no registry step 4 is skipped.
//
// Levels run from 0 to NumberOfLevels() - 1; the last price is never charged.
// A stored level outside that range (a shipped configuration that lost levels,
// a tampered save) reads as the nearest end for values, prices and the
// max-level test, so the data can never index past a list.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "game/progression/save_key.h"

namespace game {

// A broken upgrade configuration or an impossible purchase; what() is the message.
class ParameterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
class IncrementalParameter {
 public:
  static constexpr const char* kCountMismatch = "Number of levels and prices must be equal";
  static constexpr const char* kNegativePrice = "Cannot buy next level, price is negative";

  IncrementalParameter() = default;
  IncrementalParameter(const IncrementalParameter&) = default;
  IncrementalParameter& operator=(const IncrementalParameter&) = default;
  virtual ~IncrementalParameter() = default;

  // --- Configuration
  std::string name = "Param";  // display and analytics name

  // --- Events
  engine::Event<int> OnLevelChanged;  // the new level, raised after every write of the level, once stored

  // --- Binding
  void Bind(engine::World& world) { _world = &world; }  // the world whose save holds the level

  // --- Identity and levels
  const std::string& GUID() const { return guid; }
  const std::string& LevelKey() const { return _levelKey.For(guid); }  // the save key of the level
  int NumberOfLevels() const { return static_cast<int>(_levelValues.size()); }
  int Level() const;         // the stored level; 0 when none is stored
  void SetLevel(int level);  // stores it, then raises OnLevelChanged; no range check
  T LevelValue() const;      // the value at the current level (T{} with no levels)
  bool IsMaxLevel() const;   // at (or beyond) the last level

  // --- Buying
  int GetNextLevelPrice() const;    // the price of the next step; -1 at the last level
  bool CanAffordNextLevel() const;  // a next level with a price of 0 or more, and the money for it
  void BuyNextLevel();              // throws ParameterError(kNegativePrice); does not check the money

  // --- Checks and display
  void CheckValidity() const;                         // throws ParameterError(kCountMismatch)
  virtual float GetProgress() const { return 0.0f; }  // the upgrade button shows a fill when not 0

  // --- Global action
  // Once per parameter: adds the listeners that the scene's OnIdleParamLevelUp
  // action holds now to OnLevelChanged. Listeners bound to the action later are
  // not reached this way. Nothing in the game calls it yet.
  void Initialize();

  // --- Content
  virtual void Reflect(engine::Reflector& r);

 protected:
  int LevelIndex() const;  // the stored level, clamped to an entry of the level lists (0 with none)
  engine::World& world() const;

 private:
  std::string guid;  // identity: keys the stored level and the registry's map; never change it once shipped
  std::vector<int> prices;          // entry i: money for the step from level i to level i + 1
  std::vector<T> _levelValues;      // entry i: the value at level i
  bool _isInitialized = false;      // Initialize has run
  engine::World* _world = nullptr;  // set by Bind
  SaveKey _levelKey{"_level"};
  struct Read {
    std::uint64_t revision = 0;  // of the save when it was read (0: never)
    int levels = 0;
    int level = 0;
  };
  mutable Read _read;  // the last Level() and what it was read from
};

extern template class IncrementalParameter<float>;

}  // namespace game
