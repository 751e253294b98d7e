#pragma once
// MoneyFlowController: money drawn with a particle system instead of canvas
// objects. Particles emitted at a point drift as the system moves them for
// `flowStartLifeTime` seconds, then glide in a straight line to a fixed point
// of the screen (`ViewPortAim`, `planeDistance` metres in front of the main
// camera), arriving as their life ends; there they are removed and
// `moneyDestroyed` is raised, once per particle.
//
// It sits on the object of the particle system, as the scene's one money
// flow. Burst is for scene calls and effects; nothing in the race calls it.
// The buffers are sized to the system's particle cap once and reused.
//
// Where each particle began to flow is remembered by the particle's own seed,
// in the particles' order, not by its slot: the system closes up its list when
// a particle dies, and a slot would then hand one particle's start to the next.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/particle_system.h"
#include "game/core/singleton.h"

namespace game {

class MoneyFlowController final : public Singleton<MoneyFlowController> {
 public:
  static constexpr float kArrivalLifetime = 0.05f;  // seconds of life left at which a particle has arrived

  // --- Configuration
  glm::vec2 ViewPortAim{0.2f, 0.2f};  // viewport point the money flows to
  float flowStartLifeTime = 1.0f;     // seconds of a particle's life before it starts to flow
  float planeDistance = 10.0f;        // metres in front of the camera of the aim
  float deltaBetweenEmits = 1.0f;     // seconds between single emits of a Burst; 0 or less: all at once

  // --- Events
  engine::Event<> moneyDestroyed;  // a particle reached the aim

  // --- Use
  void Burst(const glm::vec3& startPosition, int numberOfParticles);

  // --- Lifecycle
  void Start() override;       // finds its particle system
  void LateUpdate() override;  // steers the particles
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Routine EmitOneByOne(glm::vec3 startPosition, int numberOfParticles);
  bool EnsureBuffers();
  glm::vec3 AimInSimulationSpace() const;

  engine::Ref<engine::ParticleSystem> _particleSystem;
  struct FlowStart {
    std::uint32_t seed = 0;    // the particle's randomSeed
    glm::vec3 position{0.0f};  // where it began to flow; zero: not yet
  };
  std::vector<engine::Particle> m_Particles;
  std::vector<FlowStart> _startPositions;  // one per live particle of the last frame, in their order
  std::vector<FlowStart> _nextStarts;      // this frame's, swapped in at the end
};

}  // namespace game
