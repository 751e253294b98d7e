#pragma once
// GearParameter: the gear upgrade. Its value is the top speed, in mph, of the
// highest unlocked gear; its levels also unlock gears one after another and
// scale the car's acceleration.
//
// Gears are numbered from 0 as the gear box counts them. Gears below
// numberOfPreUnlockedGears are open from the start; gear
// numberOfPreUnlockedGears + k opens at level gearUnlockLevels[k]. Nothing of
// the unlocking is stored: every query counts afresh how many thresholds the
// stored level has reached (all of them, in any order), so the gear box and the
// vehicle always agree with the save.
//
// GetProgress is the fill of the upgrade button: how far the level has come
// from the last threshold reached (or from 0) towards the next one; 0 at the
// last level, past the last threshold, and when no gear is left to unlock.
#include <vector>

#include "game/progression/incremental_parameter.h"

namespace game {

class GearParameter final : public IncrementalParameter<float> {
 public:
  // --- Configuration
  std::vector<int> gearUnlockLevels;  // entry k: the level at which gear numberOfPreUnlockedGears + k opens
  int numberOfPreUnlockedGears = 0;   // gears 0 .. this - 1 are open from the start
  std::vector<float> accelerationMultipliers;  // one per level: scales the car's acceleration

  // --- Gears
  bool IsGearPreUnlocked(int gearIndex) const { return gearIndex < numberOfPreUnlockedGears; }
  bool IsGearUnlocked(int gearIndex) const;
  int GetLastUnlockedGearIndex() const;
  int GetGearUnlockLevel(
      int gearIndex) const;  // 0 for a pre-unlocked gear, and for a gear no threshold names

  // --- Level effects
  float accelerationMultiplier() const;  // entry at the level (clamped to the list); 1 when the list is empty
  float GetProgress() const override;

  // --- Content
  void Reflect(engine::Reflector& r) override;

 private:
  int PassedThresholds() const;  // entries of gearUnlockLevels not greater than the level
};

}  // namespace game
