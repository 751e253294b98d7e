/*
 * Start launches a coroutine that waits out the delay, read at that moment, and then invokes the
 * event once.
 */
#include "game/toolkit/delayed_call.h"

#include "engine/data/reflector.h"

namespace game {

void DelayedCall::Reflect(engine::Reflector& r) {
  r.Field("call", call);
  r.Field("delay", delay);
}

void DelayedCall::Start() {
  StartRoutine(CallLater());
}

engine::Routine DelayedCall::CallLater() {
  co_await engine::Seconds{delay};
  call.Invoke();
}

}  // namespace game
