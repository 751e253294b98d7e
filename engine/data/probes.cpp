/*
 * Runs checks on callback order, routine waits and loaded field values inside a live scene. Each
 * probe compares what it observes with what it expects and logs an error under PROBE on a
 * mismatch, then carries on, so one run can report several failures. The lifecycle checks rest on
 * a stored phase and two counters that the callbacks update, and the routine checks on clock
 * readings taken around each wait.
 */
#include "engine/data/probes.h"

#include "engine/core/world.h"
#include "engine/data/reflector.h"

namespace engine {

// --- LifecycleProbe --------------------------------------------------------

void LifecycleProbe::Reflect(Reflector& r) {
  r.Field("peer", peer);
  r.Field("minimumUpdates", minimumUpdates);
}

void LifecycleProbe::Expect(bool condition, const char* what) {
  if (!condition) LogError("PROBE", what);
}

void LifecycleProbe::Awake() {
  Expect(_phase == Phase::Created, "Awake ran twice");
  _phase = Phase::Awoken;
}

void LifecycleProbe::OnEnable() {
  Expect(_phase >= Phase::Awoken, "OnEnable before Awake");
  // Only the first enable advances the phase. One that comes after Start must leave Started in
  // place, or the update checks would fail.
  if (_phase == Phase::Awoken) _phase = Phase::Enabled;
}

void LifecycleProbe::Start() {
  Expect(_phase == Phase::Enabled, "Start before OnEnable, or twice");
  if (peer) Expect(peer->awoken(), "Start ran before every Awake of its batch");
  _phase = Phase::Started;
}

void LifecycleProbe::FixedUpdate() {
  Expect(_phase == Phase::Started, "FixedUpdate before Start");
}

void LifecycleProbe::Update() {
  Expect(_phase == Phase::Started, "Update before Start");
  // The counters are equal between frames. From 1 and 1, Update makes them 2 and 1, and LateUpdate
  // evens them again.
  Expect(_updates == _lateUpdates, "Update twice without a LateUpdate");
  ++_updates;
}

void LifecycleProbe::LateUpdate() {
  Expect(_updates == _lateUpdates + 1, "LateUpdate without an Update before it");
  ++_lateUpdates;
}

void LifecycleProbe::OnDestroy() {
  Expect(_updates >= minimumUpdates, "destroyed before it saw its updates");
}

// --- RoutineProbe ----------------------------------------------------------

void RoutineProbe::Reflect(Reflector& r) {
  r.Field("gameSeconds", gameSeconds);
  r.Field("realSeconds", realSeconds);
  r.Field("finishByFrame", finishByFrame);
}

void RoutineProbe::Expect(bool condition, const std::string& what) {
  if (!condition) LogError("PROBE", what);
}

void RoutineProbe::Start() {
  StartRoutine(Script());
}

Routine RoutineProbe::Script() {
  const Time& time = world().time;
  const int startFrame = time.frameCount();
  co_await NextFrame{};
  Expect(time.frameCount() == startFrame + 1, "NextFrame did not resume in the next frame");

  const double gameStart = time.timeExact();
  co_await Seconds{gameSeconds};
  const double gameWaited = time.timeExact() - gameStart;
  // The wait may overshoot by less than one frame: for 0.5 s with 0.016 s frames, 0.512 passes and
  // 0.52 fails. The 1e-6 absorbs rounding.
  Expect(gameWaited + 1e-6 >= gameSeconds && gameWaited < gameSeconds + time.deltaTime() + 1e-6,
         "Seconds resumed after " + std::to_string(gameWaited) + " s of game time");

  const double realStart = time.unscaledTimeExact();
  co_await RealSeconds{realSeconds};
  const double realWaited = time.unscaledTimeExact() - realStart;
  Expect(realWaited + 1e-6 >= realSeconds, "RealSeconds resumed early");

  const int untilFrame = time.frameCount() + 3;
  co_await Until{[&time, untilFrame] { return time.frameCount() >= untilFrame; }};
  Expect(time.frameCount() == untilFrame, "Until resumed late or early");
  _finished = true;
}

void RoutineProbe::Update() {
  // The limit frame itself is still allowed: with 120, the error can come from frame 121 on.
  // _reported keeps it to one message.
  if (_finished || _reported || world().time.frameCount() <= finishByFrame) return;
  _reported = true;
  Expect(false, "the routine had not finished by frame " + std::to_string(finishByFrame));
}

// --- FieldProbe ------------------------------------------------------------

void FieldProbe::Reflect(Reflector& r) {
  r.Field("value", value);
  r.Field("expected", expected);
  r.Field("target", target);
  r.Field("targetName", targetName);
}

void FieldProbe::Start() {
  if (value != expected)
    LogError("PROBE", "value " + std::to_string(value) + ", expected " + std::to_string(expected));
  if (!targetName.empty() && (!target || target->name() != targetName))
    LogError("PROBE", "target does not resolve to \"" + targetName + "\"");
}

}  // namespace engine
