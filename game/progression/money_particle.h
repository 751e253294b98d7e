#pragma once
// MoneyParticle: one kind of money flight on the canvas. A flight bursts a
// number of pooled particle objects out of `sourcePoint` to random points
// around it, then flies each to `aimPoint`, growing on the way out and
// shrinking on the way in; each arrival returns its particle to the pool.
// Flights overlap freely and run on real time, so they play between runs and
// while the game is frozen alike.
//
// Points are in the canvas's screen coordinates: the world positions of the
// canvas's elements, which is what the controller copies into them. The
// particles are children of this object.
//
// A flight for an amount (FlowMoney) sends one particle per `ParticleValue`,
// rounded halves to even, and never more than `MaxMoneyParticleCount`: a larger
// amount is spread over that many, each then standing for more
// (`ActiveParticleValue`). The flights show money, they never pay it.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/scene_event.h"
#include "engine/fx/object_pool.h"

namespace game {

class MoneyParticle final : public engine::Component {
 public:
  // --- Configuration (scene data)
  engine::Ref<engine::GameObject>
      MoneyParticleTemplate;               // one particle, copied into the pool (kept as it is)
  glm::vec2 sourcePoint{0.0f};             // "Point where particle will be emit from."
  glm::vec2 aimPoint{0.0f};                // "Point where particle will be emit to."
  glm::vec2 burstRadius{60.0f, 160.0f};    // canvas pixels: min, max distance of the burst
  glm::vec2 burstDuration{0.25f, 0.4f};    // real seconds: min, max of the burst
  glm::vec2 moveDuration{0.5f, 0.8f};      // real seconds: min, max of the flight
  glm::vec2 maxScale{0.3f, 0.4f};          // min, max of the large scale
  glm::vec2 minScale{0.1f, 0.2f};          // min, max of the small scale
  engine::SceneEvent onPartcileArrived;    // each particle's arrival
  engine::SceneEvent onParticleCompleted;  // the arrival of the particle a flight spawned last
  float ParticleValue = 10.0f;             // money one particle stands for
  int MaxMoneyParticleCount = 50;          // most particles in one flight

  // --- State
  int NumberOfActiveParticles = 0;   // spawned and not yet arrived
  float ActiveParticleValue = 0.0f;  // money one particle of the latest flight stands for
  const engine::ObjectPool& pool() const { return _pool; }

  // --- Flights
  void FlowMoney(int money);         // a flight for an amount
  void Burst(int numberOfParticle);  // a flight of that many particles; nothing for 0 or less
  void ParticleArrived(engine::GameObject& particle);
  void ClearEvents();  // once no particle is active, removes every listener of both events

  // --- Lifecycle
  void Awake() override;  // makes the pool from the template
  void Reflect(engine::Reflector& r) override;

 private:
  struct Flight {
    engine::Ref<engine::GameObject> particle;
    int index = 0;
    glm::vec3 burstPoint{0.0f};
    float moveTime = 0.0f;  // real seconds of the flight to the aim
    float large = 0.0f;     // scale at the burst point
    float small = 0.0f;     // scale at the source and the aim
  };
  void Fly(const Flight& flight, int count);
  engine::Routine ClearWhenIdle();

  engine::ObjectPool _pool;
};

}  // namespace game
