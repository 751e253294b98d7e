#pragma once
// TweenInstance: one tween's settings, clock and state machine.
//
// The TweenSystem owns the instances and steps them; game code holds a Tween
// handle (tween.h) instead. States:
//
//   Running --Pause--> Paused --Play--> Running
//   Running --last pass ends / Complete--> Completed
//   Running or Paused --Kill--> Killed
//
// Step(dt) first spends the delay, then begins (the start value is fixed, see
// tween_track.h) and moves through the passes. Time left over when a pass ends
// carries into the next one, and when the last pass ends it is handed back, so
// a long frame never loses or invents time. A pass of zero duration ends on the
// step it starts in (endless loops of such passes play one pass per step).
//
// Loops: Restart plays every pass from start to end; Yoyo plays the odd ones
// backwards, so an even number of passes ends exactly on the start value;
// Incremental shifts every pass on by (end - start), each continuing where the
// last ended.
//
// Callbacks run inside Step or Complete: onUpdate after every write,
// onComplete once when the last pass ends (or on Complete with callbacks). The
// state has already changed when onComplete runs, and a callback may kill or
// complete its own tween; the instance checks its state after every call out.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_track.h"

namespace engine {

enum class TweenState { Running, Paused, Completed, Killed };
enum class LoopType { Restart, Yoyo, Incremental };

class TweenInstance {
 public:
  // `track` may be null: a delayed call, a tween of nothing that only counts time.
  TweenInstance(std::unique_ptr<TweenTrack> track, float duration);

  // --- Timing
  float duration = 0.0f;  // seconds per pass
  float delay = 0.0f;     // seconds before the first pass; read until the tween begins
  bool realTime = false;  // stepped by real time, unaffected by the time scale
  int loops = 1;          // passes in all; -1 repeats forever
  LoopType loopType = LoopType::Restart;

  // --- Shape
  EaseKind ease = kDefaultEase;  // OutQuad unless set
  // Maps the eased progress to the blend; empty: the blend is the eased progress.
  // Punches use it to swing about their start.
  std::function<float(float)> shape;
  bool relative = false;  // the end is an offset from the start; read until the tween begins

  // --- Identity
  std::string id;                // empty: none
  const void* target = nullptr;  // what it animates, for control by target; nullptr: nothing
  ObjectId owner;                // the object whose life bounds it; null: bounded by nothing

  // --- Callbacks
  std::function<void()> onComplete;
  std::function<void()> onUpdate;

  // --- The state machine
  TweenState state() const { return _state; }
  bool IsActive() const { return _state == TweenState::Running || _state == TweenState::Paused; }
  bool begun() const { return _begun; }
  float Step(float dt);  // seconds; returns the time left over once the last pass ended, else 0
  void Pause();
  void Play();
  void Complete(bool withCallbacks);  // jumps to the end of the last pass (endless: of this one)
  void Kill();                        // stops where it is
  void MakeFrom(bool fromRelative);   // see TweenTrack::MakeFrom; ignored once begun

 private:
  void Begin();
  std::int64_t LastPass() const { return loops > 0 ? loops - 1 : _pass; }
  void Write(std::int64_t pass, float progress);
  void Finish(bool withCallbacks);
  void Notify(std::function<void()>& callback);

  std::unique_ptr<TweenTrack> _track;
  TweenState _state = TweenState::Running;
  bool _begun = false;
  float _delayElapsed = 0.0f;  // seconds of the delay spent so far
  float _position = 0.0f;      // seconds into the current pass
  std::int64_t _pass = 0;      // passes ended so far
};

}  // namespace engine
