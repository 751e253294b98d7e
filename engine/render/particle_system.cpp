/*
 * Plays, simulates and emits the particles of one system and keeps them in a list that the
 * particle pass reads for drawing. Update passes the frame's time to Simulate, which ages and
 * moves the live particles and then lets RunEmission turn elapsed time, distance travelled and
 * bursts into EmitOne calls. Fractions of a particle are carried between frames in the two debts.
 * Awake must come first, because it sets the random stream and the renderer pointer that the other
 * methods use.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_render.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// A cycle shorter than this would spin the emission loop without emitting anything useful.
constexpr double kShortestCycle = 0.01;  // s
// Rates add up in steps of a frame; this keeps ten a second over sixty frames at ten, not nine.
constexpr double kCountSlack = 1e-6;
constexpr float kShortestLifetime = 1e-4f;  // s, so a zero lifetime still ages to its end
const glm::vec3 kStandardGravity{0.0f, -9.81f, 0.0f};

}  // namespace

// --- Playback ----------------------------------------------------------------

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true))
    if (!system->IsDestroying()) f(*system);
}

// A system that is already playing is left alone, so repeated calls do not reset its cycle. That
// includes a one-shot that has finished emitting but still has live particles, since Simulate
// drops _playing when the last one dies.
void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& s) {
    if (!s._playing) s.Restart();
  });
}

// Without clear, the live particles fly on to their end, because MoveParticles does not look at
// _playing. A later Play starts a new cycle from zero, with a freshly drawn delay.
void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForEachSystem(withChildren, [clear](ParticleSystem& s) {
    s._playing = false;
    s._emitting = false;
    if (clear) s._particles.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& s) { s._particles.clear(); });
}

// Resets the clocks, debts and burst counters but keeps live particles, so a new run can overlap
// the tail of the last. Taking the present position stops earlier travel from counting towards
// rateOverDistance.
void ParticleSystem::Restart() {
  _playing = true;
  _emitting = true;
  _time = 0.0;
  _delayLeft = std::max(0.0f, main.startDelay.Draw(_random));
  _rateDebt = 0.0;
  _distanceDebt = 0.0;
  _burstCyclesDone.assign(emission.bursts.size(), 0);
  _lastPosition = transform().position();
}

bool ParticleSystem::isEmitting() const {
  return _playing && _emitting;
}

// Works whether or not the system is playing and ignores emission.enabled; maxParticles still
// limits it through EmitOne.
void ParticleSystem::Emit(int count) {
  const glm::mat4 toWorld = transform().localToWorldMatrix();
  for (int i = 0; i < count; ++i) EmitOne(toWorld, 0.0f);
}

// --- Simulation --------------------------------------------------------------

void ParticleSystem::Simulate(float seconds) {
  if (!(seconds > 0.0f)) return;  // also a NaN
  MoveParticles(seconds);
  RunEmission(seconds);  // after the move: newborns advance only by the time since their birth
  if (_playing && !_emitting && _particles.empty()) _playing = false;  // a one-shot cycle has fully ended
}

void ParticleSystem::RunEmission(float seconds) {
  if (!_playing || !_emitting) return;
  double dt = seconds;
  // The delay may end inside a frame, and the rest of that frame still emits: 0.1 s left in a 0.25
  // s frame leaves 0.15 s for the cycle.
  if (_delayLeft > 0.0) {
    const double wait = std::min(dt, _delayLeft);
    _delayLeft -= wait;
    dt -= wait;
    if (dt <= 0.0) return;
  }
  const glm::mat4 toWorld = transform().localToWorldMatrix();
  const glm::vec3 here(toWorld[3]);
  if (emission.enabled && emission.rateOverDistance > 0.0f) {
    // At 2 per metre, a move of 0.8 m makes a debt of 1.6: one particle now, and 0.6 carried to
    // the next frame.
    _distanceDebt += static_cast<double>(glm::length(here - _lastPosition)) * emission.rateOverDistance;
    const int n = static_cast<int>(std::floor(_distanceDebt + kCountSlack));
    _distanceDebt -= n;
    for (int i = 0; i < n; ++i) EmitOne(toWorld, 0.0f);
  }
  // Updated even when distance emission is off, so switching it on later does not release
  // particles for the ground already covered.
  _lastPosition = here;

  const double duration = std::max(static_cast<double>(main.duration), kShortestCycle);
  // The burst list may change size during play; added entries start with no repeats done.
  if (_burstCyclesDone.size() != emission.bursts.size()) _burstCyclesDone.resize(emission.bursts.size(), 0);
  while (dt > 0.0) {
    // Cuts the frame at the cycle's end. With duration 1, _time 0.9 and dt 0.25, the first pass
    // takes 0.1 and the next takes 0.15 of the new cycle. The lower bound of 0 covers a duration
    // shortened below _time.
    const double step = std::clamp(duration - _time, 0.0, dt);
    const double end = _time + step;
    if (emission.enabled) {
      const double rate = std::max(0.0f, emission.rateOverTime);
      _rateDebt += rate * step;
      // Three particles at 10 a second over a 0.3 s step get ages 0.2, 0.1 and 0. A rate of zero
      // yields n = 0, so the division by rate below is not reached.
      const int n = static_cast<int>(std::floor(_rateDebt + kCountSlack));
      _rateDebt -= n;
      // Spread over the step at the rate's spacing, so a slow frame does not release them as one clump.
      for (int k = 0; k < n; ++k) EmitOne(toWorld, static_cast<float>(std::min(step, (n - 1 - k) / rate)));
      for (std::size_t b = 0; b < emission.bursts.size(); ++b) {
        const ParticleBurst& burst = emission.bursts[b];
        int& done = _burstCyclesDone[b];
        // A count of cycles below one still fires once. Time 0.5 with interval 0.2 and three
        // cycles fires at 0.5, 0.7 and 0.9, and done remembers across frames which of them are
        // past.
        while (done < std::max(1, burst.cycles)) {
          const double at = burst.time + done * std::max(0.0f, burst.interval);
          if (at > end + kCountSlack) break;
          for (int i = 0; i < burst.count; ++i) EmitOne(toWorld, static_cast<float>(std::max(0.0, end - at)));
          ++done;
        }
      }
    }
    _time = end;
    dt -= step;
    if (_time + kCountSlack < duration) continue;
    if (!main.looping) {
      // _playing stays set here so that Simulate can end the run once the last particle has died.
      _emitting = false;
      return;
    }
    // The burst counters start over with the clock, or bursts would fire in the first cycle only.
    // _rateDebt is kept, so a fraction of a particle survives the wrap.
    _time = 0.0;
    std::fill(_burstCyclesDone.begin(), _burstCyclesDone.end(), 0);
  }
}

void ParticleSystem::EmitOne(const glm::mat4& toWorld, float age) {
  // Checked before any draw, so a dropped particle does not advance the random stream.
  if (particleCount() >= main.maxParticles) return;
  auto [position, direction] = shape.Sample(_random);
  const float speed = main.startSpeed.Draw(_random);
  Particle p;
  if (main.simulationSpace == ParticleSimulationSpace::World) {
    position = glm::vec3(toWorld * glm::vec4(position, 1.0f));
    // The 3x3 part leaves out translation, and normalizing takes the object's scale out of the
    // speed. A zero scale leaves no direction to normalize, so the local one is kept.
    const glm::vec3 turned = glm::mat3(toWorld) * direction;
    const float length = glm::length(turned);
    direction = length > 0.0f ? turned / length : direction;
  }
  p.position = position;
  p.velocity = direction * speed;
  p.startLifetime = std::max(kShortestLifetime, main.startLifetime.Draw(_random));
  p.remainingLifetime = p.startLifetime;
  p.startSize = main.startSize.Draw(_random);
  p.startColor = main.startColor.Draw(_random);
  p.rotation = main.startRotation.Draw(_random);
  p.randomSeed = _random.NextU32();
  // Catches up a particle born earlier in the frame, so that it appears where it would have
  // travelled by now.
  if (age > 0.0f) {
    p.remainingLifetime -= age;
    if (p.remainingLifetime <= 0.0f) return;  // born and gone inside the same frame
    p.velocity += Gravity() * age;
    p.position += p.velocity * age;
  }
  Refresh(p);
  _particles.push_back(p);
}

void ParticleSystem::MoveParticles(float seconds) {
  if (_particles.empty()) return;
  const glm::vec3 gravity = Gravity();
  const bool modify = velocityOverLifetime.enabled;
  for (Particle& p : _particles) {
    p.remainingLifetime -= seconds;
    if (p.remainingLifetime <= 0.0f) continue;
    p.velocity += gravity * seconds;
    const float t = p.age() / p.startLifetime;
    // The modifier and linear shape this step's motion but are not stored in p.velocity, so they
    // do not compound: velocity 4 with modifier 0.5 and linear 1 moves at 3 and stays 4.
    const glm::vec3 motion =
        modify ? p.velocity * velocityOverLifetime.speedModifier.Evaluate(t) + velocityOverLifetime.linear
               : p.velocity;
    p.position += motion * seconds;
    Refresh(p);
  }
  // Order-keeping, so index i names the same particle from one GetParticles to the next while none die.
  std::erase_if(_particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
}

// Derives size and colour from the start values rather than the current ones, so calling it
// repeatedly does not compound the curves.
void ParticleSystem::Refresh(Particle& p) const {
  const float t = std::clamp(p.age() / p.startLifetime, 0.0f, 1.0f);
  p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(t) : 1.0f);
  const glm::vec4 tint = colorOverLifetime.enabled ? colorOverLifetime.color.Evaluate(t) : glm::vec4(1.0f);
  p.color = {p.startColor.r * tint.r, p.startColor.g * tint.g, p.startColor.b * tint.b,
             p.startColor.a * tint.a};
}

glm::vec3 ParticleSystem::Gravity() const {
  if (main.gravityModifier == 0.0f) return glm::vec3(0.0f);
  const PhysicsWorld* physics = world().FindService<PhysicsWorld>();
  const glm::vec3 g = (physics ? physics->gravity() : kStandardGravity) * main.gravityModifier;
  if (main.simulationSpace == ParticleSimulationSpace::World) return g;
  // In local space the object's rotation and scale are undone, so particles still fall straight down.
  const glm::mat3 toWorld(transform().localToWorldMatrix());
  // At object scale 2, a world pull of -9.81 becomes -4.905 locally, which the draw's matrix
  // doubles back. A matrix flattened to nearly zero volume cannot be inverted reliably, so gravity
  // is dropped.
  return std::abs(glm::determinant(toWorld)) > 1e-12f ? glm::inverse(toWorld) * g : glm::vec3(0.0f);
}

// --- Live particles ----------------------------------------------------------

int ParticleSystem::GetParticles(std::span<Particle> out) const {
  const std::size_t n = std::min(out.size(), _particles.size());
  std::copy_n(_particles.begin(), n, out.begin());
  return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
  // Built aside and swapped in, so a span over the live list itself is read safely.
  _scratch.clear();
  // Clamped before the cast, since a negative limit would turn into a huge unsigned one.
  const std::size_t cap = static_cast<std::size_t>(std::max(0, main.maxParticles));
  for (const Particle& p : particles) {
    if (_scratch.size() >= cap) break;
    // Written as a negated test so that a NaN lifetime is dropped too.
    if (!(p.remainingLifetime > 0.0f)) continue;
    Particle& kept = _scratch.emplace_back(p);
    kept.startLifetime = std::max(kShortestLifetime, kept.startLifetime);
    // Overwrites the size and colour the caller passed in; to change those, set startSize and
    // startColor.
    Refresh(kept);
  }
  _particles.swap(_scratch);
}

Bounds ParticleSystem::bounds() const {
  if (_particles.empty()) return {transform().position(), glm::vec3(0.0f)};
  glm::vec3 lo(_particles.front().position), hi(lo);
  float largest = 0.0f;
  for (const Particle& p : _particles) {
    lo = glm::min(lo, p.position);
    hi = glm::max(hi, p.position);
    largest = std::max(largest, std::abs(p.size));
  }
  Bounds box = Bounds::FromMinMax(lo, hi);
  // The box is transformed before the quad size is added, because particle sizes are drawn in
  // world metres and do not take the object's scale.
  if (main.simulationSpace == ParticleSimulationSpace::Local)
    box = box.Transformed(transform().localToWorldMatrix());
  box.size += glm::vec3(largest);  // half a quad on every side, whichever way it faces
  return box;
}

// --- Lifecycle ---------------------------------------------------------------

void ParticleSystem::Reflect(Reflector& r) {
  r.Field("main", main);
  r.Field("emission", emission);
  r.Field("shape", shape);
  r.Field("sizeOverLifetime", sizeOverLifetime);
  r.Field("colorOverLifetime", colorOverLifetime);
  r.Field("velocityOverLifetime", velocityOverLifetime);
  r.Field("blend", blend);
  r.Field("sortingOrder", sortingOrder);
  r.Field("groundFade", groundFade);
  // The casts pick the overloads without arguments, as the bare names would be ambiguous.
  r.Method("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play));
  r.Method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop));
  r.Method("Clear", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Clear));
  r.Method("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::Awake() {
  _random = world().random.Fork();
  _renderer = &RendererOf(world());
  _lastPosition = transform().position();
}

void ParticleSystem::OnEnable() {
  ParticlePassOf(world()).Add(*this);
  // Movement while disabled must not count as distance travelled; a system still marked as playing
  // resumes without the Restart that would reset this.
  _lastPosition = transform().position();
  // The whole effect, so a child that waits to be played starts with the system that plays on its own.
  if (main.playOnAwake) Play(true);
}

void ParticleSystem::OnDisable() {
  // Looks the pass up instead of calling ParticlePassOf, which would create one during teardown.
  if (ParticlePass* pass = world().FindService<ParticlePass>()) pass->Remove(*this);
}

void ParticleSystem::Update() {
  // Skips the frame's simulation while the renderer has this flag set; a direct call to Simulate
  // still runs.
  if (_renderer->neverDrawn) return;
  Simulate(main.useUnscaledTime ? world().time.unscaledDeltaTime() : world().time.deltaTime());
}

}  // namespace engine
