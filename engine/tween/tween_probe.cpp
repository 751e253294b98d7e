/*
 * Runs a move and an optional endless spin on its object, then checks the move's end position and
 * timing. Start launches the tweens and records the starting point; Finished, called by the move's
 * completion, compares positions and starts the punch, while Update watches for a move that
 * overruns.
 */
#include "engine/tween/tween_probe.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/tween/tweens.h"

namespace engine {

void TweenProbe::Reflect(Reflector& r) {
  r.Field("moveBy", moveBy);
  r.Field("duration", duration);
  r.Field("ease", ease);
  r.Field("loops", loops);
  r.Field("yoyo", yoyo);
  r.Field("spinSpeed", spinSpeed);
  r.Field("punch", punch);
}

void TweenProbe::Start() {
  // Clamped before use because SetLoops, Finished and Update must agree on the count; a negative
  // one would make the move endless.
  loops = std::max(loops, 1);
  _start = transform().localPosition();
  _startTime = world().time.time();
  TweenLocalPosition(transform(), _start + moveBy, duration)
      .SetEase(ease)
      .SetLoops(loops, yoyo ? LoopType::Yoyo : LoopType::Restart)
      .OnComplete([this] { Finished(); });
  // Each one-second pass adds spinSpeed degrees, and linear easing keeps the rate even across
  // passes: 90 makes a full turn in 4 s.
  if (spinSpeed != 0.0f)
    TweenLocalRotateBy(transform(), {0.0f, spinSpeed, 0.0f}, 1.0f)
        .SetEase(EaseKind::Linear)
        .SetLoops(-1, LoopType::Incremental);
}

void TweenProbe::Finished() {
  _finished = true;
  // Two yoyo passes go out and back to the start; three finish at the far end.
  const bool back = yoyo && loops % 2 == 0;
  const glm::vec3 expected = back ? _start : _start + moveBy;
  // Exact comparison is intended: the last write uses a blend of exactly 0 or 1, and the target is
  // computed by the same sum as in Start.
  if (transform().localPosition() != expected)
    LogError("PROBE", std::string("the moves did not end exactly ") + (back ? "on the start" : "on the end"));
  PunchScale(transform(), punch, 0.5f, 8, 1.0f);
}

void TweenProbe::Update() {
  if (_finished || _reported) return;
  // A pass ends within the frame its time runs out in; two frames of slack beyond the passes' time.
  const float elapsed = world().time.time() - _startTime;
  // With 2 passes of 1 s and frames of 0.02 s, the error comes once more than 2.04 s have passed.
  if (elapsed <= duration * static_cast<float>(loops) + 2.0f * world().time.deltaTime()) return;
  _reported = true;
  LogError("PROBE", "the moves had not ended after " + std::to_string(elapsed) + " s");
}

}  // namespace engine
