/*
 * Compares the whole set of touches with two lists whenever a finger goes down, flipping objects
 * for one and raising events for the other. Start subscribes OnFingerDown, which reads the current
 * fingers from the touch input, not from its argument.
 */
#include "game/toolkit/touch_switcher.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/touch_input.h"
#include "engine/render/screen.h"
#include "game/core/remote_parameters.h"

namespace game {

void TouchSwitcher::Switcher::Reflect(engine::Reflector& r) {
  r.Field("requiredTouchCount", requiredTouchCount);
  r.Field("switchObject", switchObject);
  r.Field("screenArea", screenArea);
}

void TouchSwitcher::Event::Reflect(engine::Reflector& r) {
  r.Field("requiredTouchCount", requiredTouchCount);
  r.Field("touchEvent", touchEvent);
  r.Field("screenArea", screenArea);
}

void TouchSwitcher::Reflect(engine::Reflector& r) {
  r.Field("switchers", switchers);
  r.Field("events", events);
}

void TouchSwitcher::Start() {
  if (!RemoteParameters::Current(world()).touchSwitchersEnabled) {
    world().Destroy(*this);
    return;
  }
  Listen(engine::TouchInputOf(world()).OnFingerDown,
         [this](const engine::Finger& finger) { OnFingerDown(finger); });
}

void TouchSwitcher::OnFingerDown(const engine::Finger&) {
  // The count must match exactly: a third finger does not set off an entry that asks for two.
  const int count = static_cast<int>(engine::TouchInputOf(world()).fingers().size());
  // activeSelf is read anew for each entry, so two matching switchers on one object undo each
  // other.
  for (Switcher& s : switchers)
    if (s.requiredTouchCount == count && IsFingersInArea(s.screenArea) && s.switchObject)
      s.switchObject->SetActive(!s.switchObject->activeSelf());
  for (const Event& e : events)
    if (e.requiredTouchCount == count && IsFingersInArea(e.screenArea)) e.touchEvent.Invoke();
}

bool TouchSwitcher::IsFingersInArea(ScreenAreas area) const {
  if (area == ScreenAreas::All) return true;
  const float middle = static_cast<float>(engine::ScreenOf(world()).width / 2);
  const auto& fingers = engine::TouchInputOf(world()).fingers();
  // Looks for a finger on the wrong side. With a width of 1080 the middle is 540: x = 539 rules
  // out Right, 541 rules out Left, 540 neither.
  return std::none_of(fingers.begin(), fingers.end(), [&](const engine::Finger& f) {
    return area == ScreenAreas::Right ? f.screenPosition.x < middle : f.screenPosition.x > middle;
  });
}

}  // namespace game
