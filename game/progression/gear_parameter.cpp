/*
 * Derives from the upgrade's level which gears are open, the acceleration multiplier and the
 * progress to the next gear. Gears open in index order: the pre-unlocked ones first, then one for
 * each threshold reached.
 */
#include "game/progression/gear_parameter.h"

#include "engine/data/reflector.h"

#include <algorithm>

namespace game {

int GearParameter::PassedThresholds() const {
  const int level = Level();
  // Counts in whatever order the list stands; a repeated threshold opens a gear for each entry.
  return static_cast<int>(std::count_if(gearUnlockLevels.begin(), gearUnlockLevels.end(),
                                        [level](int threshold) { return threshold <= level; }));
}

bool GearParameter::IsGearUnlocked(int gearIndex) const {
  // With 2 pre-unlocked gears and thresholds 5 and 10, level 7 passes one, so gears 0 to 2 are
  // open.
  return IsGearPreUnlocked(gearIndex) || gearIndex < numberOfPreUnlockedGears + PassedThresholds();
}

int GearParameter::GetLastUnlockedGearIndex() const {
  return numberOfPreUnlockedGears + PassedThresholds() - 1;
}

int GearParameter::GetGearUnlockLevel(int gearIndex) const {
  const int entry = gearIndex - numberOfPreUnlockedGears;
  // Pre-unlocked gears and gears beyond the list both answer 0.
  if (entry < 0 || entry >= static_cast<int>(gearUnlockLevels.size())) return 0;
  return gearUnlockLevels[static_cast<std::size_t>(entry)];
}

float GearParameter::accelerationMultiplier() const {
  if (accelerationMultipliers.empty()) return 1.0f;
  // Levels past the end of the list keep its last multiplier.
  const int entry = std::min(LevelIndex(), static_cast<int>(accelerationMultipliers.size()) - 1);
  return accelerationMultipliers[static_cast<std::size_t>(entry)];
}

float GearParameter::GetProgress() const {
  if (IsMaxLevel()) return 0.0f;
  const int level = Level();
  int next = -1;  // the first threshold, in list order, still ahead
  int last = -1;  // the last threshold, in list order, already reached
  for (int threshold : gearUnlockLevels) {
    if (threshold > level && next < 0) next = threshold;
    if (threshold <= level) last = threshold;
  }
  // Nothing ahead: every gear is open, or none was ever to be unlocked.
  if (next < 0) return 0.0f;
  // Before the first threshold progress counts from 0: level 3 towards 5 gives 0.6, and level 7
  // between 5 and 10 gives 0.4.
  const int from = std::max(last, 0);
  return static_cast<float>(level - from) / static_cast<float>(next - from);
}

void GearParameter::Reflect(engine::Reflector& r) {
  IncrementalParameter::Reflect(r);
  r.Field("gearUnlockLevels", gearUnlockLevels);
  r.Field("numberOfPreUnlockedGears", numberOfPreUnlockedGears);
  r.Field("accelerationMultipliers", accelerationMultipliers);
}

}  // namespace game
