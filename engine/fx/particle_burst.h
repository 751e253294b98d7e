#pragma once
// PlayBurst: plays a particle effect afresh (its child systems included) even
// while the previous burst is still fading, so two shifts in quick succession
// both show. Play alone does nothing to a system that still plays.
#include "engine/render/particle_system.h"

namespace engine {

inline void PlayBurst(ParticleSystem& system) {
  system.Stop(true, false);  // live particles finish; the cycle may start again
  system.Play(true);
}

}  // namespace engine
