#include "game/vehicle/needle_history.h"

namespace game {

void NeedleHistory::Record(double realTime, int gear, float speed) {
  _samples[_next] = {realTime, gear, speed};
  _next = (_next + 1) % kCapacity;
  if (_count < kCapacity) ++_count;
}

float NeedleHistory::SpeedAt(double when, int gear, float now) const {
  // Newest first: the first record of the gear at or before the moment is the one in force.
  const Sample* earliestOfGear = nullptr;
  for (std::size_t i = _count; i-- > 0;) {
    const Sample& s = At(i);
    if (s.gear != gear) {
      if (earliestOfGear) break;  // an older gear: the needle entered this one after it
      continue;
    }
    if (s.time <= when) return s.speed;
    earliestOfGear = &s;
  }
  return earliestOfGear ? earliestOfGear->speed : now;
}

}  // namespace game
