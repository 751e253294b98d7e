/*
 * Places boxes by trial and error: random centres are drawn until one fits inside and clears every
 * earlier box, or the trials run out.
 */
#include "game/toolkit/volume_filler.h"

#include <algorithm>

#include "game/core/utils.h"

namespace game {

bool VolumeFiller::BoundsIsEncapsulated(const engine::Bounds& outer, const engine::Bounds& inner) {
  return outer.Contains(inner.min()) && outer.Contains(inner.max());
}

bool VolumeFiller::FindPositionToBounds(engine::Random& random, const engine::Bounds& box,
                                        glm::vec3& position) {
  position = glm::vec3(0.0f);
  for (int trial = 0; trial < _trialCount; ++trial) {
    // Only the centre is random, so a box may stick out and be rejected; one larger than the
    // encapsulating box uses up all trials.
    const engine::Bounds moved{Utils::RandomPointInBounds(random, _encapsualtor), box.size};
    if (!BoundsIsEncapsulated(_encapsualtor, moved)) continue;
    if (std::any_of(_filledBounds.begin(), _filledBounds.end(),
                    [&](const engine::Bounds& b) { return b.Intersects(moved); }))
      continue;
    position = moved.center;
    _filledBounds.push_back(moved);
    return true;
  }
  return false;
}

}  // namespace game
