#include "engine/tween/tween_instance.h"

#include <algorithm>
#include <cmath>

namespace engine {

TweenInstance::TweenInstance(std::unique_ptr<TweenTrack> track, float duration)
    : duration(duration), _track(std::move(track)) {}

float TweenInstance::Step(float dt) {
  if (_state != TweenState::Running) return 0.0f;
  dt = std::max(dt, 0.0f);
  if (!_begun) {
    _delayElapsed += dt;
    if (_delayElapsed < delay) return 0.0f;
    dt = _delayElapsed - delay;
    Begin();
  }
  _position += dt;
  if (duration > 0.0f && _position < duration) {
    Write(_pass, _position / duration);
    Notify(onUpdate);
    return 0.0f;
  }
  // One or more passes ended. A pass without length takes no time, so all the
  // remaining ones end together (endless ones: one per step).
  double ended = 1.0;
  if (duration > 0.0f)
    ended = std::floor(static_cast<double>(_position) / duration);
  else if (loops > 0)
    ended = static_cast<double>(loops - _pass);
  if (loops > 0 && static_cast<double>(_pass) + ended >= loops) {
    const double unused = static_cast<double>(_position) - static_cast<double>(loops - _pass) * duration;
    _pass = loops - 1;
    _position = duration;
    Write(_pass, 1.0f);
    Notify(onUpdate);
    if (_state == TweenState::Running) Finish(true);
    return static_cast<float>(std::max(unused, 0.0));
  }
  _pass += static_cast<std::int64_t>(std::min(ended, 1.0e15));
  if (duration > 0.0f) {
    _position = static_cast<float>(std::max(static_cast<double>(_position) - ended * duration, 0.0));
    Write(_pass, _position / duration);
  } else {
    _position = 0.0f;
    Write(_pass - 1, 1.0f);
  }
  Notify(onUpdate);
  return 0.0f;
}

void TweenInstance::Pause() {
  if (_state == TweenState::Running) _state = TweenState::Paused;
}

void TweenInstance::Play() {
  if (_state == TweenState::Paused) _state = TweenState::Running;
}

void TweenInstance::Complete(bool withCallbacks) {
  if (!IsActive()) return;
  if (!_begun) Begin();
  _pass = LastPass();
  _position = duration;
  Write(_pass, 1.0f);
  if (withCallbacks) Notify(onUpdate);
  if (IsActive()) Finish(withCallbacks);
}

void TweenInstance::Kill() {
  if (IsActive()) _state = TweenState::Killed;
}

void TweenInstance::MakeFrom(bool fromRelative) {
  if (_begun || !IsActive() || !_track) return;
  _track->MakeFrom(fromRelative);
}

void TweenInstance::Begin() {
  _begun = true;
  if (_track) _track->Begin(relative);
}

void TweenInstance::Write(std::int64_t pass, float progress) {
  if (!_track) return;
  const bool backwards = loopType == LoopType::Yoyo && pass % 2 == 1;
  const float eased = Ease(ease, backwards ? 1.0f - progress : progress);
  _track->Apply(shape ? shape(eased) : eased, loopType == LoopType::Incremental ? static_cast<int>(pass) : 0);
}

void TweenInstance::Finish(bool withCallbacks) {
  _state = TweenState::Completed;
  // Moved out: the callback runs once, and may set callbacks of its own tween meanwhile.
  std::function<void()> callback = std::move(onComplete);
  onComplete = nullptr;
  if (withCallbacks && callback) callback();
}

namespace {

// Stands in for a callback while it runs, calling through to it.
struct RunningCallback {
  std::function<void()>* callback;
  void operator()() const { (*callback)(); }
};

}  // namespace

void TweenInstance::Notify(std::function<void()>& callback) {
  if (!callback) return;
  // The callback may replace or clear itself while it runs, which must not
  // destroy it mid-call: it runs moved out, with a stand-in in its place that
  // calls through (a copy would allocate on every step of most tweens).
  std::function<void()> running = std::move(callback);
  callback = RunningCallback{&running};
  running();
  if (callback.target<RunningCallback>()) callback = std::move(running);
}

}  // namespace engine
