/*
 * Collects how far each tap falls from its nearest beat and reduces the offsets to one latency.
 * The first Tap after Reset fixes the beat grid; later ones append to _offsets, which done counts
 * and OffsetMs reads.
 */
#include "game/ui/tap_calibration.h"

#include <algorithm>
#include <cmath>

#include "game/core/player_settings.h"

namespace game {

void TapCalibration::Reset() {
  _started = false;
  _offsets.clear();
}

void TapCalibration::Tap(double time) {
  if (!_started) {
    _started = true;
    _start = time;
    return;
  }
  if (done() || beatInterval <= 0.0) return;
  const double first = BeatTime(0);
  // With the defaults and a start at 0, a tap at 1.9 gives round(0.7 / 0.6) = 1, the beat at 1.8,
  // and an offset of 0.1 s. Taps before the first beat are held to beat 0.
  const double beat = std::max(0.0, std::round((time - first) / beatInterval));
  _offsets.push_back(time - (first + beat * beatInterval));
}

int TapCalibration::LastBeatAt(double time) const {
  if (!_started || beatInterval <= 0.0 || time < BeatTime(0)) return -1;
  // The small addend keeps a time that rounding left just under a beat from counting as the beat
  // before.
  return static_cast<int>(std::floor((time - BeatTime(0)) / beatInterval + 1e-9));
}

int TapCalibration::OffsetMs() const {
  if (_offsets.empty()) return 0;
  std::vector<double> sorted = _offsets;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t mid = sorted.size() / 2;
  const double median = sorted.size() % 2 ? sorted[mid] : 0.5 * (sorted[mid - 1] + sorted[mid]);
  return std::clamp(static_cast<int>(std::lround(median * 1000.0)), 0, PlayerSettingValues::kMaxTapLatencyMs);
}

}  // namespace game
