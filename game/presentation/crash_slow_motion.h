#pragma once
// CrashSlowMotion: the beat at the crash. When the car hits the wall the game
// time runs at `slowScale` of its speed for `holdDuration` real seconds, then
// eases back over `recoverDuration`, so the impact and the first moment of the
// throw read before the driver flies off. Everything on real time (the HUD's
// own timers, the haptics' rate limit, the lost-game delay) keeps its pace.
//
// It never fights another owner of the time scale: when the scale is changed
// by someone else during the beat (a pause, a tutorial freeze), the beat ends
// and leaves their value alone.
#include "engine/core/component.h"
#include "engine/data/reflector.h"

namespace game {

class CrashSlowMotion final : public engine::Component {
 public:
  // --- Tuning (content fields)
  float slowScale = 0.25f;       // fraction of the time scale in force at the crash
  float holdDuration = 0.35f;    // real seconds at the slow scale
  float recoverDuration = 0.4f;  // real seconds back to full speed

  // --- Actions
  void Begin();  // starts the beat now (bound to the crash)
  bool IsRunning() const { return _running; }

  // --- Lifecycle
  void Start() override;   // listens to the crash
  void Update() override;  // steps the beat on real time
  void Reflect(engine::Reflector& r) override;

 private:
  void Apply(float scale);

  bool _running = false;
  // Real seconds of the beat, summed from the frames' own lengths: a difference of two absolute clock
  // readings rounds differently with the session's age, so a pause earlier in the session would shift
  // the scales by a bit and the physics that runs on them.
  double _elapsed = 0.0;
  int _startFrame = 0;      // the frame the beat began in, which counts as none of its time
  float _baseScale = 1.0f;  // the scale to return to
  float _lastSet = 1.0f;    // what the beat last set, to notice another owner
};

}  // namespace game
