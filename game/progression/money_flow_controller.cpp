/*
 * Emits money particles and steers them to a point on the screen. Burst only places and emits;
 * LateUpdate does the steering each frame by copying the live particles out, moving those old
 * enough and writing them all back. Between frames it carries a list of start positions, matched
 * to the particles by seed and rebuilt in a second buffer that is swapped in.
 */
#include "game/progression/money_flow_controller.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/data/reflector.h"
#include "engine/render/camera.h"

namespace game {

void MoneyFlowController::Start() {
  _particleSystem = GetComponent<engine::ParticleSystem>();
}

void MoneyFlowController::Burst(const glm::vec3& startPosition, int numberOfParticles) {
  transform().SetPosition(startPosition);
  if (!_particleSystem) _particleSystem = GetComponent<engine::ParticleSystem>();
  if (!_particleSystem) return;
  if (deltaBetweenEmits <= 0.0f) {
    _particleSystem->Emit(numberOfParticles);
    return;
  }
  StartRoutine(EmitOneByOne(startPosition, numberOfParticles));
}

// The position is taken by value because the routine outlives the call to Burst. It is set again
// before each emit, since another Burst may have moved the object during the wait.
engine::Routine MoneyFlowController::EmitOneByOne(glm::vec3 startPosition, int numberOfParticles) {
  for (int i = 0; i < numberOfParticles; ++i) {
    transform().SetPosition(startPosition);
    if (_particleSystem) _particleSystem->Emit(1);
    co_await engine::Seconds{deltaBetweenEmits};
  }
}

bool MoneyFlowController::EnsureBuffers() {
  if (!_particleSystem) _particleSystem = GetComponent<engine::ParticleSystem>();
  if (!_particleSystem) return false;
  // A negative cap would turn into a huge size, hence the floor of 0. The particle buffer only
  // grows.
  const auto capacity = static_cast<std::size_t>(std::max(_particleSystem->main.maxParticles, 0));
  if (m_Particles.size() < capacity) m_Particles.resize(capacity);
  _startPositions.reserve(capacity);
  _nextStarts.reserve(capacity);
  return true;
}

glm::vec3 MoneyFlowController::AimInSimulationSpace() const {
  const engine::Camera* camera = engine::Camera::Main(world());
  const glm::vec3 aim = camera ? camera->ViewportToWorldPoint({ViewPortAim, planeDistance}) : glm::vec3(0.0f);
  // Particle positions are in the system's simulation space, so the world-space aim must be
  // brought into it before the two are mixed.
  if (_particleSystem->main.simulationSpace == engine::ParticleSimulationSpace::World) return aim;
  return _particleSystem->transform().InverseTransformPoint(aim);
}

void MoneyFlowController::LateUpdate() {
  if (!EnsureBuffers()) return;
  const int count = _particleSystem->GetParticles(std::span<engine::Particle>(m_Particles));
  if (count == 0) {
    _startPositions.clear();
    return;
  }
  const glm::vec3 aim = AimInSimulationSpace();
  _nextStarts.clear();
  std::size_t previous = 0;  // walks last frame's starts: the survivors come in the same order
  int arrived = 0;
  for (int i = 0; i < count; ++i) {
    engine::Particle& p = m_Particles[i];
    // With last frame's seeds A, B, C and now A, C, D, the walk skips the dead B, finds C, and
    // runs out at D, which gets a zero start. This needs new particles to follow the survivors.
    FlowStart start{p.randomSeed, glm::vec3(0.0f)};
    while (previous < _startPositions.size() && _startPositions[previous].seed != p.randomSeed) ++previous;
    if (previous < _startPositions.size()) start.position = _startPositions[previous++].position;

    if (p.age() > flowStartLifeTime) {
      if (glm::dot(start.position, start.position) < 1e-10f) start.position = p.position;
      const float flowTime = p.startLifetime - flowStartLifeTime;
      // With a lifetime of 3 s and flow from 1 s, age 2 gives t = 0.5, halfway from the saved
      // start to the aim.
      const float t =
          flowTime > 0.0f ? std::clamp((p.age() - flowStartLifeTime) / flowTime, 0.0f, 1.0f) : 1.0f;
      p.position = start.position + (aim - start.position) * t;
      if (p.remainingLifetime <= kArrivalLifetime) {
        p.remainingLifetime = 0.0f;
        ++arrived;
        continue;  // removed by SetParticles: no start kept
      }
    }
    _nextStarts.push_back(start);
  }
  _particleSystem->SetParticles(std::span<const engine::Particle>(m_Particles.data(), count));
  std::swap(_startPositions, _nextStarts);
  // Raised only after the particles are written back and the starts swapped, so a listener that
  // emits again cannot disturb the pass above.
  for (int i = 0; i < arrived; ++i) moneyDestroyed.Invoke();
}

void MoneyFlowController::Reflect(engine::Reflector& r) {
  r.Field("ViewPortAim", ViewPortAim);
  r.Field("flowStartLifeTime", flowStartLifeTime);
  r.Field("planeDistance", planeDistance);
  r.Field("deltaBetweenEmits", deltaBetweenEmits);
}

}  // namespace game
