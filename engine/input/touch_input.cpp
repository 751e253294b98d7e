/*
 * Turns queued touch actions into a list of fingers and raises events about them. The feeding
 * calls differ only in the action they queue; OnInput takes the queue and passes each entry to
 * Apply, which adds, moves or removes a finger. Listeners run in the middle of this pass and may
 * switch the source off, so _enabled is checked again between entries and events get copies.
 */
#include "engine/input/touch_input.h"

#include <algorithm>
#include <utility>

namespace engine {

TouchInput::TouchInput(World& world) : _world(world) {
  _world.AddSystem(*this);
}

TouchInput::~TouchInput() {
  _world.RemoveSystem(*this);
}

void TouchInput::SetEnabled(bool enabled) {
  _enabled = enabled;
  if (_enabled) return;
  _queue.clear();
  _fingers.clear();
}

void TouchInput::PressDown(int index, glm::vec2 screenPosition, double secondsAgo) {
  if (_enabled) _queue.push_back({Action::Down, index, screenPosition, std::max(0.0, secondsAgo)});
}

void TouchInput::Move(int index, glm::vec2 screenPosition, double secondsAgo) {
  if (_enabled) _queue.push_back({Action::Move, index, screenPosition, std::max(0.0, secondsAgo)});
}

void TouchInput::Release(int index, glm::vec2 screenPosition, double secondsAgo) {
  if (_enabled) _queue.push_back({Action::Up, index, screenPosition, std::max(0.0, secondsAgo)});
}

double TouchInput::EventTime(const Queued& queued) const {
  // A frame starting at 10.0 with an event 0.016 s old gives 9.984. Feeding clamps negative ages
  // to 0, so no event is timed after its frame.
  return _world.time.unscaledTimeExact() - queued.secondsAgo;
}

const Finger* TouchInput::FindFinger(int index) const {
  auto it =
      std::find_if(_fingers.begin(), _fingers.end(), [index](const Finger& f) { return f.index == index; });
  return it == _fingers.end() ? nullptr : &*it;
}

Finger* TouchInput::Find(int index) {
  // The pointer goes stale once _fingers grows, shrinks or is cleared, so use it before raising
  // any event.
  return const_cast<Finger*>(std::as_const(*this).FindFinger(index));
}

void TouchInput::OnInput() {
  if (!_enabled) return;
  const float dt = _world.time.unscaledDeltaTime();
  for (Finger& f : _fingers) {
    f.age += dt;
    // Taken before the queue is applied, so ScreenDelta covers all of this frame's moves together.
    f.lastScreenPosition = f.screenPosition;
  }
  // Listeners may feed more or switch the source off: take this frame's queue first.
  std::vector<Queued> queue;
  // What listeners feed from here on lands in the emptied _queue and waits for the next input
  // phase.
  queue.swap(_queue);
  for (const Queued& queued : queue) {
    if (!_enabled) return;
    Apply(queued);
  }
  // A copy, so that listeners switching the source off cannot pull the list away mid-pass.
  for (const Finger& f : std::vector<Finger>(_fingers)) {
    if (!_enabled) return;
    OnFingerUpdate.Invoke(f);
  }
}

void TouchInput::Apply(const Queued& queued) {
  switch (queued.action) {
    case Action::Down:
      Press(queued);
      break;
    case Action::Move:
      if (Finger* f = Find(queued.index)) {
        f->screenPosition = queued.screenPosition;
        f->overTouchTarget = IsOverTouchTarget(queued.screenPosition);
        f->eventTime = EventTime(queued);
      }
      break;
    case Action::Up:
      Lift(queued);
      break;
  }
}

void TouchInput::Press(const Queued& queued) {
  // A second press of a finger already down must not reset its start position or downTime.
  if (Find(queued.index)) return;
  Finger f;
  f.index = queued.index;
  f.screenPosition = f.lastScreenPosition = f.startScreenPosition = queued.screenPosition;
  f.startedOverTouchTarget = f.overTouchTarget = IsOverTouchTarget(queued.screenPosition);
  f.downTime = f.eventTime = EventTime(queued);
  _fingers.push_back(f);
  OnFingerDown.Invoke(f);
}

void TouchInput::Lift(const Queued& queued) {
  Finger* lifted = Find(queued.index);
  if (!lifted) return;
  // Copied first, because the erase leaves the pointer invalid and the events still need the
  // finger.
  Finger f = *lifted;
  _fingers.erase(_fingers.begin() + (lifted - _fingers.data()));
  f.screenPosition = queued.screenPosition;
  f.overTouchTarget = IsOverTouchTarget(queued.screenPosition);
  f.eventTime = EventTime(queued);
  OnFingerUp.Invoke(f);
  // An OnFingerUp listener may have switched the source off, and then no tap may follow.
  if (_enabled && IsTap(f)) OnFingerTap.Invoke(f);
}

bool TouchInput::IsOverTouchTarget(glm::vec2 screenPosition) const {
  return isOverTouchTarget && isOverTouchTarget(screenPosition);
}

bool TouchInput::IsTap(const Finger& finger) const {
  // Age adds up frame times and does not use downTime. With the default 50 pixels, a release 30
  // right and 40 up of the start is exactly 50 away and no tap.
  return finger.age <= tapThreshold && finger.SwipeDistance() < swipeThreshold;
}

}  // namespace engine
