#pragma once
// VolumeFiller: finds free places for boxes inside an encapsulating box, so
// that scattered objects never overlap (touching counts as overlapping). Each
// request tries up to `trials` random centres and remembers the box it placed.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/random.h"
#include "engine/render/bounds.h"

namespace game {

class VolumeFiller {
 public:
  VolumeFiller(const engine::Bounds& encapsulator, int trials)
      : _encapsualtor(encapsulator), _trialCount(trials) {}

  // A free centre for `box` (its size counts; its centre is ignored): true and `position`, or false and zero.
  bool FindPositionToBounds(engine::Random& random, const engine::Bounds& box, glm::vec3& position);
  static bool BoundsIsEncapsulated(const engine::Bounds& outer, const engine::Bounds& inner);
  const std::vector<engine::Bounds>& filledBounds() const { return _filledBounds; }

 private:
  engine::Bounds _encapsualtor;
  std::vector<engine::Bounds> _filledBounds;
  int _trialCount;
};

}  // namespace game
