#pragma once
// Routines: multi-frame behaviour written as C++20 coroutines.
//
//   engine::Routine Blink() {
//     co_await engine::Seconds{2};       // game time: frozen at time scale 0
//     co_await engine::RealSeconds{1};   // real time: ignores the time scale
//     co_await engine::NextFrame{};
//     co_await engine::Until{[&] { return ready; }};
//   }
//   StartRoutine(Blink());   // from a component
//
// A routine runs at once up to its first wait, then once per frame in the
// routine phase when its wait is over (never in the frame that began the
// wait). It stops when its owner is destroyed or its owner's object is
// deactivated; disabling the component alone does not stop it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Time;

struct NextFrame {};
struct Seconds {
  float value = 0.0f;  // game seconds
};
struct RealSeconds {
  float value = 0.0f;  // real seconds
};
struct Until {
  std::function<bool()> predicate;  // checked once per frame
};

class Routine {
 public:
  struct promise_type {
    enum class Wait { None, Frame, GameTime, RealTime, Predicate };
    const Time* time = nullptr;
    Wait wait = Wait::None;
    int sinceFrame = 0;
    double deadline = 0.0;
    std::function<bool()> predicate;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(Seconds s);
    std::suspend_always await_transform(RealSeconds s);
    std::suspend_always await_transform(Until u);
    bool IsReady() const;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }
  Handle Release() { return std::exchange(_handle, {}); }

 private:
  explicit Routine(Handle h) : _handle(h) {}
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

using RoutineId = std::uint64_t;  // 0: not running

// The World's list of running routines.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : _time(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait; 0 when it finished right away. `owner` is a component's id.
  RoutineId Start(ObjectId owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(ObjectId owner);
  bool IsRunning(RoutineId id) const;
  // Resumes every routine whose wait is over; `ownerRuns` says whether an owner may still run (its
  // routines end otherwise), `ownerHeld` whether it sits out this pass (they wait on, untouched).
  void Run(const std::function<bool(ObjectId)>& ownerRuns,
           const std::function<bool(ObjectId)>& ownerHeld = nullptr);
  std::size_t count() const { return _entries.size(); }

 private:
  struct Entry {
    RoutineId id = 0;
    ObjectId owner;
    Routine::Handle handle;
  };
  void Kill(Entry& e);
  void Compact();

  const Time& _time;
  std::vector<Entry> _entries;
  std::vector<Entry> _started;  // routines begun while Run iterates
  RoutineId _nextId = 0;
  bool _running = false;
  Routine::Handle _current;      // the routine being resumed right now
  bool _currentStopped = false;  // it was stopped while it ran
};

}  // namespace engine
