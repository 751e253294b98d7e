/*
 * Slows the game clock at a crash, holds it, then eases it back, timing itself on unscaled time so
 * that its own slowdown does not stretch the beat.
 */
#include "game/presentation/crash_slow_motion.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/core/global_action_controller.h"

namespace game {

void CrashSlowMotion::Reflect(engine::Reflector& r) {
  r.Field("slowScale", slowScale);
  r.Field("holdDuration", holdDuration);
  r.Field("recoverDuration", recoverDuration);
  r.Method("Begin", &CrashSlowMotion::Begin);
}

void CrashSlowMotion::Start() {
  if (auto* actions = GlobalActionController::Instance(world()))
    Listen(actions->OnCarCrash, [this] { Begin(); });
}

void CrashSlowMotion::Begin() {
  const engine::Time& time = world().time;
  // A second crash during the beat restarts it but keeps the first base; otherwise 0.25 of an
  // already slowed 0.25 would become the speed to return to.
  if (!_running) _baseScale = time.timeScale();
  _running = true;
  _elapsed = 0.0;
  _startFrame = time.frameCount();
  Apply(_baseScale * std::clamp(slowScale, 0.0f, 1.0f));
}

void CrashSlowMotion::Update() {
  if (!_running) return;
  engine::Time& time = world().time;
  if (time.timeScale() != _lastSet) {  // another owner took the scale over
    _running = false;
    return;
  }
  if (time.frameCount() != _startFrame) _elapsed += time.unscaledDeltaTimeExact();
  const float slow = std::clamp(slowScale, 0.0f, 1.0f);
  // Negative during the hold, which the clamp below turns into 0. With the defaults, 0.55 s gives
  // (0.55 - 0.35) / 0.4 = 0.5, and the smoothstep then yields 0.25 + 0.75 * 0.5 = 0.625 of the
  // base.
  const float u =
      recoverDuration > 0.0f ? (static_cast<float>(_elapsed) - holdDuration) / recoverDuration : 1.0f;
  if (u >= 1.0f) {
    Apply(_baseScale);
    _running = false;
    return;
  }
  const float t = std::clamp(u, 0.0f, 1.0f);
  Apply(_baseScale * (slow + (1.0f - slow) * t * t * (3.0f - 2.0f * t)));
}

void CrashSlowMotion::Apply(float scale) {
  world().time.SetTimeScale(scale);
  // Read back, not copied from the argument, so Update compares against what the clock really
  // holds.
  _lastSet = world().time.timeScale();
}

}  // namespace game
