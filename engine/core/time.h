#pragma once
// Time: the clocks of one World.
//
// Game time is real frame time times `timeScale` (the tutorial freezes it with
// 0, the bot and debug controls speed it up). Real ("unscaled") time ignores the
// scale; headless it is the virtual clock. Physics runs in fixed steps of
// `fixedDeltaTime` game seconds drawn from an accumulator; inside a fixed step
// `deltaTime()` and `time()` answer with the fixed step's values.
//
// Pause is separate from the scale: a paused world's game time stands still
// whatever the scale, and resuming leaves the scale as it was, so the
// tutorial's freeze (scale 0) and the player's pause never undo each other.
#include <algorithm>

namespace engine {

class Time {
 public:
  // --- Frame clocks
  float deltaTime() const { return static_cast<float>(_inFixedStep ? fixedDeltaTime : _deltaTime); }
  float unscaledDeltaTime() const { return static_cast<float>(_unscaledDeltaTime); }
  float time() const { return static_cast<float>(_inFixedStep ? _fixedTime : _time); }  // game s since start
  float unscaledTime() const { return static_cast<float>(_unscaledTime); }              // real s since start
  double timeExact() const { return _inFixedStep ? _fixedTime : _time; }
  double unscaledTimeExact() const { return _unscaledTime; }
  double unscaledDeltaTimeExact() const { return _unscaledDeltaTime; }  // this frame's real seconds, as given
  int frameCount() const { return _frameCount; }                        // frames begun so far

  // --- Scale
  float timeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = std::max(0.0f, scale); }  // negative reads as 0

  // --- Pause (the player's, or the app's in the background): no game time, no physics steps
  bool paused() const { return _paused; }
  void SetPaused(bool paused) { _paused = paused; }

  // --- Fixed step
  float fixedDeltaTime = 0.02f;  // game seconds per physics step
  float maximumDeltaTime =
      1.0f / 3.0f;  // game seconds one frame may advance at most (bounds physics steps per frame)
  float fixedTime() const { return static_cast<float>(_fixedTime); }
  bool inFixedStep() const { return _inFixedStep; }

  // --- Driven by the World's player loop
  void BeginFrame(double realDelta) {
    ++_frameCount;
    _unscaledDeltaTime = std::max(0.0, realDelta);
    _unscaledTime += _unscaledDeltaTime;
    _deltaTime =
        _paused ? 0.0 : std::min(_unscaledDeltaTime * _timeScale, static_cast<double>(maximumDeltaTime));
    _time += _deltaTime;
    _accumulator += _deltaTime;
  }
  // Takes one fixed step from the accumulator when enough game time is banked.
  bool BeginFixedStep() {
    if (fixedDeltaTime <= 0.0f || _accumulator + 1e-9 < fixedDeltaTime) return false;
    _accumulator -= fixedDeltaTime;
    _fixedTime += fixedDeltaTime;
    _inFixedStep = true;
    return true;
  }
  void EndFixedStep() { _inFixedStep = false; }

 private:
  double _deltaTime = 0.0;
  double _unscaledDeltaTime = 0.0;
  double _time = 0.0;
  double _unscaledTime = 0.0;
  double _fixedTime = 0.0;
  double _accumulator = 0.0;
  float _timeScale = 1.0f;
  int _frameCount = 0;
  bool _inFixedStep = false;
  bool _paused = false;
};

}  // namespace engine
