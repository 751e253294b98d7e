/*
 * Drives coroutines through their waits. A co_await lands in one of the await_transform overloads,
 * which record in the promise what to wait for and in which frame the wait began; the scheduler's
 * Run later asks IsReady and resumes the routines that are due. Entries whose routine has ended
 * are first emptied and only later removed by Compact, so _entries keeps its shape while Run walks
 * it.
 */
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;  // float frame times summed in double land a hair short
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = Wait::Frame;
  sinceFrame = time->frameCount();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
  wait = Wait::GameTime;
  sinceFrame = time->frameCount();
  deadline = time->timeExact() + s.value;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(RealSeconds s) {
  wait = Wait::RealTime;
  sinceFrame = time->frameCount();
  deadline = time->unscaledTimeExact() + s.value;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Until u) {
  wait = Wait::Predicate;
  sinceFrame = time->frameCount();
  predicate = std::move(u.predicate);
  return {};
}

bool Routine::promise_type::IsReady() const {
  // A wait begun in frame 7 is first checked in frame 8, so even Seconds{0} gives up one frame.
  if (time->frameCount() <= sinceFrame) return false;
  switch (wait) {
    case Wait::None:
    case Wait::Frame:
      return true;
    case Wait::GameTime:
      return time->timeExact() + kTimeEpsilon >= deadline;
    case Wait::RealTime:
      return time->unscaledTimeExact() + kTimeEpsilon >= deadline;
    case Wait::Predicate:
      // An empty predicate counts as met; calling an empty std::function would throw.
      return !predicate || predicate();
  }
  return true;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto* list : {&_entries, &_started})
    for (Entry& e : *list)
      if (e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(ObjectId owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  // The promise needs its clock before the first resume, because the await_transform overloads
  // read it as soon as the body reaches a co_await.
  h.promise().time = &_time;
  h.resume();
  if (h.done()) {
    h.destroy();
    return 0;
  }
  const RoutineId id = ++_nextId;
  (_running ? _started : _entries).push_back({id, owner, h});
  return id;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto* list : {&_entries, &_started})
    for (Entry& e : *list)
      if (e.id == id && e.handle) Kill(e);
  Compact();
}

void RoutineScheduler::StopAll(ObjectId owner) {
  for (auto* list : {&_entries, &_started})
    for (Entry& e : *list)
      if (e.owner == owner && e.handle) Kill(e);
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (const auto* list : {&_entries, &_started})
    for (const Entry& e : *list)
      if (e.id == id && e.handle) return true;
  return false;
}

void RoutineScheduler::Run(const std::function<bool(ObjectId)>& ownerRuns,
                           const std::function<bool(ObjectId)>& ownerHeld) {
  _running = true;
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    // A copy of the handle: if the routine stops itself, Kill empties the entry, and this copy is
    // what is left to destroy the frame with.
    Routine::Handle h = _entries[i].handle;
    if (!h) continue;
    if (!ownerRuns(_entries[i].owner)) {
      h.destroy();
      _entries[i].handle = {};
      continue;
    }
    // The hold is tested first, so a held owner's predicate is not even called.
    if ((ownerHeld && ownerHeld(_entries[i].owner)) || !h.promise().IsReady()) continue;
    _current = h;
    h.resume();
    _current = {};
    if (_currentStopped) {  // it stopped itself (or its owner) while it ran
      _currentStopped = false;
      h.destroy();
    } else if (h.done()) {
      h.destroy();
      _entries[i].handle = {};
    }
  }
  _running = false;
  Compact();
}

void RoutineScheduler::Kill(Entry& e) {
  // A routine cannot be destroyed while it is the one running; Run does it once it yields.
  if (e.handle == _current)
    _currentStopped = true;
  else
    e.handle.destroy();
  // Emptied at once, so IsRunning answers false although the entry may still be in its list.
  e.handle = {};
}

void RoutineScheduler::Compact() {
  if (_running) return;
  std::erase_if(_entries, [](const Entry& e) { return !e.handle; });
  for (Entry& e : _started)
    if (e.handle) _entries.push_back(e);
  _started.clear();
}

}  // namespace engine
