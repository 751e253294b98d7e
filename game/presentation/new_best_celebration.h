#pragma once
// NewBestCelebration: the moment a throw passes the best distance ever thrown,
// celebrated then and there rather than only on the end card: a sound, a
// haptic pulse and a burst of particles at the flying driver, once a run.
//
// The best is read from the best-throw sign (DropSignController) at every
// game start, before the run can change it; a first throw has no best to pass
// and celebrates nothing.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/reflector.h"
#include "engine/fx/haptics.h"
#include "engine/render/particle_system.h"

namespace game {

class NewBestCelebration final : public engine::Component {
 public:
  // --- Content
  engine::AudioClip sound;  // played through the SoundController
  engine::HapticPreset haptic = engine::HapticPreset::Success;
  engine::Ref<engine::ParticleSystem> burst;  // moved onto the driver and played

  // --- Reading
  bool celebrated() const { return _celebrated; }  // this run has passed the best
  float bestToPass() const { return _best; }       // cumulative metres; negative: none

  // --- Lifecycle
  void Start() override;   // listens to the game starts
  void Update() override;  // watches the driver's distance
  void Reflect(engine::Reflector& r) override;

 private:
  void ReadBest();
  void Celebrate();

  float _best = -1.0f;
  bool _celebrated = false;
};

}  // namespace game
