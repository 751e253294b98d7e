#pragma once
// ParticleSystem: many small camera-facing billboards that are born, move and
// fade — wall dust, sparks on a right shift, the car's crash, money that flies
// to a counter.
//
// The settings come in modules (particle_modules.h), each a content record:
// `main` (lifetime, speed, size, colour, gravity, the cap, the simulation
// space), `emission` (a rate over time and over distance, bursts), `shape`
// (where particles are born and which way they go), and the over-lifetime
// modules for size, colour and velocity.
//
// Playback: Play starts an emission cycle of `main.duration` seconds after
// `main.startDelay`; a looping system starts the next cycle at once, any other
// stops emitting when the cycle ends and stops playing when its last particle
// has died. Stop ends emission and lets the live particles finish (or clears
// them); Emit adds particles whether or not the system plays. Play, Stop and
// Clear reach the systems on child objects too unless told otherwise, so an
// effect built of several systems acts as one.
//
// Every frame's Update moves the particles on game time (real time with
// `main.useUnscaledTime`), so a frozen game freezes them. Each system draws
// from its own random stream forked from the world's when it wakes, so a run
// with the same seed repeats exactly, headless or in a window, and adding an
// effect does not change the game's other random draws. In a world that is
// never drawn (Renderer::neverDrawn) Update does nothing: no particle is born
// or moved where nobody could see it.
//
// Drawing (particle_render.h): every enabled system of an active object with
// live particles is drawn after each camera's objects, depth-tested without
// writing depth, as one instanced draw of its particles, for the cameras whose
// culling mask holds the object's layer and whose view meets its bounds.
//
// Game code reads and rewrites live particles through GetParticles and
// SetParticles, as the money flow does to steer them to a point on screen.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/data/color.h"
#include "engine/render/bounds.h"
#include "engine/render/particle_modules.h"

namespace engine {

class Renderer;
class Texture;

// One live particle, as GetParticles hands it out and SetParticles takes it back.
// Positions and velocities are in the system's simulation space: the object's
// local space for Local, world space for World.
struct Particle {
  glm::vec3 position{0.0f};        // m
  glm::vec3 velocity{0.0f};        // m/s, its own (before velocity over lifetime)
  float startLifetime = 1.0f;      // s it was given at birth
  float remainingLifetime = 1.0f;  // s it has left; 0 or less: SetParticles removes it
  float startSize = 1.0f;          // m across at birth
  Color startColor;                // at birth
  float rotation = 0.0f;           // degrees, turning the billboard on screen
  std::uint32_t randomSeed = 0;    // fixed at birth: tells particles apart when others die
  // Read only: what it looks like now (the over-lifetime modules applied); SetParticles ignores them.
  float size = 1.0f;  // m
  Color color;

  float age() const { return startLifetime - remainingLifetime; }  // s since birth
};

class ParticleSystem final : public Component {
 public:
  // --- Modules (content fields under these names)
  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleSizeOverLifetime sizeOverLifetime;
  ParticleColorOverLifetime colorOverLifetime;
  ParticleVelocityOverLifetime velocityOverLifetime;

  // --- Drawing
  ParticleBlend blend = ParticleBlend::Alpha;
  std::shared_ptr<Texture> texture;  // nullptr: a soft round dot; else the image times the particle's colour
  int sortingOrder = 0;              // among particles and sprites: higher draws later (over lower)
  // m above the ground plane (world y = 0) over which the particles fade in, so a cloud meets the
  // ground softly rather than cutting into it along a straight line; 0: off.
  float groundFade = 0.0f;

  // --- Playback (also scene-callable: Play, Stop, Clear, Emit)
  void Play() { Play(true); }
  void Play(bool withChildren);  // no effect on a system that already plays
  void Stop() { Stop(true, false); }
  void Stop(bool withChildren, bool clear = false);  // ends emission; live particles finish unless `clear`
  void Clear() { Clear(true); }
  void Clear(bool withChildren);  // removes every live particle; playback goes on
  void Emit(int count);           // `count` particles now from the shape, capped at main.maxParticles
  // Advances the system by `seconds`, as Update does each frame with the frame's time.
  void Simulate(float seconds);

  // --- State
  // From Play until Stop, or until a one-shot cycle has ended and its last particle died.
  bool isPlaying() const { return _playing; }
  bool isEmitting() const;  // playing and still inside an emission cycle
  bool IsAlive() const { return _playing || !_particles.empty(); }
  float time() const { return static_cast<float>(_time); }  // s into the current cycle (after the delay)
  int particleCount() const { return static_cast<int>(_particles.size()); }

  // --- Live particles
  // Copies up to out.size() live particles into `out`, oldest first; returns how many.
  int GetParticles(std::span<Particle> out) const;
  // Replaces the live particles with `particles` (capped at main.maxParticles); those with no
  // remaining lifetime are dropped. The order is kept, so index i still names the same particle.
  void SetParticles(std::span<const Particle> particles);
  // World box around the live particles and their sizes; empty (zero size at the object) without any.
  Bounds bounds() const;
  // The live particles in simulation space, for the drawing; look through GetParticles elsewhere.
  const std::vector<Particle>& particles() const { return _particles; }

  // --- Lifecycle
  void Reflect(Reflector& r) override;
  void Awake() override;      // forks its random stream
  void OnEnable() override;   // joins the particle drawing; Play() (children too) when main.playOnAwake
  void OnDisable() override;  // leaves the drawing
  void Update() override;     // Simulate(the frame's game or real time)

 private:
  template <class F>
  void ForEachSystem(bool withChildren, F&& f);
  void Restart();
  void RunEmission(float seconds);
  void EmitOne(const glm::mat4& toWorld, float age);
  void MoveParticles(float seconds);
  void Refresh(Particle& p) const;  // size and colour for its age
  glm::vec3 Gravity() const;        // m/s² in the simulation space

  std::vector<Particle> _particles;
  std::vector<Particle> _scratch;     // where SetParticles builds the new list
  std::vector<int> _burstCyclesDone;  // per burst, in the current cycle
  Random _random;
  double _time = 0.0;             // s into the current cycle
  double _delayLeft = 0.0;        // s before the cycle starts
  double _rateDebt = 0.0;         // particles owed by the rate over time, fractions carried on
  double _distanceDebt = 0.0;     // particles owed by the rate over distance
  glm::vec3 _lastPosition{0.0f};  // world, for the rate over distance
  bool _playing = false;
  bool _emitting = false;
  const Renderer* _renderer = nullptr;  // the world's, looked up once on waking
};

}  // namespace engine
