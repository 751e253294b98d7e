#pragma once
// TapCalibration: measures how late a player's taps land after what they see
// and hear — the beat-and-flash test of the calibration screen.
//
// The first tap starts the beat: beat k sounds at start + leadIn + k x
// beatInterval. Every later tap is matched to its nearest beat and its offset
// (tap minus beat; negative when early) kept, until tapsNeeded are in. The
// result is the median offset, so a stray tap or two do not move it, in whole
// milliseconds clamped to 0..kMaxTapLatencyMs. Times are real seconds with the
// touch layer's timestamps (when the finger landed, not the frame that saw it).
#include <vector>

namespace game {

class TapCalibration {
 public:
  // --- Settings
  double beatInterval = 0.6;  // seconds between beats
  double leadIn = 1.2;        // seconds from the starting tap to the first beat
  int tapsNeeded = 10;

  // --- The run
  void Reset();
  void Tap(double time);  // the first starts the beat; later ones are measured; ignored once done
  bool started() const { return _started; }
  bool done() const { return static_cast<int>(_offsets.size()) >= tapsNeeded; }
  int tapsTaken() const { return static_cast<int>(_offsets.size()); }
  double BeatTime(int beat) const { return _start + leadIn + beat * beatInterval; }
  int LastBeatAt(double time) const;  // the latest beat at or before it; -1 before the first (or not started)
  int OffsetMs() const;               // the median offset; 0 before any measured tap

 private:
  bool _started = false;
  double _start = 0.0;
  std::vector<double> _offsets;  // seconds
};

}  // namespace game
