#pragma once
// The settings records of a ParticleSystem (particle_system.h), one per
// module, each listed once in content under the module's name:
//   "main":     {"duration": 2, "startLifetime": [0.8, 1.2], "startColor": "#FFD040"}
//   "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 40}]}
//   "shape":    {"shapeType": "Sphere", "radius": 0.3}
// A value drawn per particle (MinMaxFloat, MinMaxColor) reads as one value
// (a constant) or as a list of two (a random pick between them, both ends included).
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/curve.h"
#include "engine/data/reflector.h"
#include "engine/render/particle_gradient.h"

namespace engine {

class Random;

// A float drawn per particle: `min` when both ends are equal, else uniform between them.
struct MinMaxFloat {
  float min = 0.0f;
  float max = 0.0f;
  MinMaxFloat() = default;
  MinMaxFloat(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads as itself
  MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
  float Draw(Random& random) const;
  float Largest() const { return std::max(min, max); }
  bool operator==(const MinMaxFloat&) const = default;
};

// A colour drawn per particle: `a` when both are equal, else a random blend of the two.
struct MinMaxColor {
  Color a;
  Color b;
  MinMaxColor() = default;
  MinMaxColor(const Color& constant) : a(constant), b(constant) {}  // NOLINT: a constant reads as itself
  MinMaxColor(const Color& first, const Color& second) : a(first), b(second) {}
  Color Draw(Random& random) const;
  bool operator==(const MinMaxColor&) const = default;
};

enum class ParticleSimulationSpace {
  Local,  // particles move with the object (positions are the object's local space)
  World,  // once emitted, particles stay where the world put them
};

enum class ParticleShapeType {
  Cone,    // from a disc of `radius` in the object's x-y plane, out along +z within `angle`
  Sphere,  // from inside a ball of `radius`, straight out from its centre
  Box,     // from inside a box of `boxSize`, along +z
  Point,   // from the origin, in every direction
};

enum class ParticleBlend {
  Alpha,     // see-through: smoke, dust, confetti
  Additive,  // adds light: sparks, glows (black adds nothing)
};

// The lifetime, look and motion every particle starts with.
struct ParticleMainModule {
  float duration = 5.0f;            // seconds of one emission cycle
  bool looping = true;              // start the next cycle at once; false: stop emitting after one
  bool playOnAwake = true;          // Play (children included) each time the component is enabled
  MinMaxFloat startDelay{0.0f};     // seconds from Play to the first emission
  MinMaxFloat startLifetime{5.0f};  // seconds a particle lives
  MinMaxFloat startSpeed{5.0f};     // m/s along the shape's direction
  MinMaxFloat startSize{1.0f};      // m across the billboard
  MinMaxFloat startRotation{0.0f};  // degrees, turning the billboard on screen
  MinMaxColor startColor;           // white unless set; alpha fades
  float gravityModifier = 0.0f;     // times the world's gravity (physics' when it runs, else 9.81 m/s² down)
  int maxParticles = 1000;          // live particles at most; emission beyond is dropped
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  bool useUnscaledTime = false;  // true: real time, so the effect runs on while the game is frozen
  void Reflect(Reflector& r);
};

// One burst: `count` particles at `time` seconds into the cycle, `cycles` times `interval` apart.
struct ParticleBurst {
  float time = 0.0f;       // seconds into the cycle
  int count = 30;          // particles a cycle of the burst emits
  int cycles = 1;          // how often the burst repeats in one emission cycle
  float interval = 0.01f;  // seconds between repeats
  void Reflect(Reflector& r);
};

struct ParticleEmissionModule {
  bool enabled = true;
  float rateOverTime = 10.0f;     // particles a second
  float rateOverDistance = 0.0f;  // particles per metre the object moves (in world space)
  std::vector<ParticleBurst> bursts;
  void Reflect(Reflector& r);
};

// Where particles are born and which way they set off, in the object's local space.
struct ParticleShapeModule {
  bool enabled = true;  // false: from the origin along +z
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float angle = 25.0f;      // degrees from +z at the rim of the cone
  float radius = 1.0f;      // m, the cone's base or the sphere
  glm::vec3 boxSize{1.0f};  // m, the box's edges
  // A birth point and a unit direction for one particle.
  std::pair<glm::vec3, glm::vec3> Sample(Random& random) const;
  void Reflect(Reflector& r);
};

// The start size times `size` at the particle's age over its lifetime (0..1).
struct ParticleSizeOverLifetime {
  bool enabled = false;
  Curve size = Curve::Constant(1.0f);
  void Reflect(Reflector& r);
};

// The start colour times `color` at the particle's age over its lifetime (0..1).
struct ParticleColorOverLifetime {
  bool enabled = false;
  Gradient color;
  void Reflect(Reflector& r);
};

// Motion on top of the particle's own velocity, at its age over its lifetime (0..1).
struct ParticleVelocityOverLifetime {
  bool enabled = false;
  glm::vec3 linear{0.0f};                       // m/s added, in the simulation space
  Curve speedModifier = Curve::Constant(1.0f);  // times the particle's own velocity
  void Reflect(Reflector& r);
};

template <>
struct EnumNames<ParticleSimulationSpace> {
  static constexpr std::array names{std::pair{ParticleSimulationSpace::Local, "Local"},
                                    std::pair{ParticleSimulationSpace::World, "World"}};
};
template <>
struct EnumNames<ParticleShapeType> {
  static constexpr std::array names{
      std::pair{ParticleShapeType::Cone, "Cone"}, std::pair{ParticleShapeType::Sphere, "Sphere"},
      std::pair{ParticleShapeType::Box, "Box"}, std::pair{ParticleShapeType::Point, "Point"}};
};
template <>
struct EnumNames<ParticleBlend> {
  static constexpr std::array names{std::pair{ParticleBlend::Alpha, "Alpha"},
                                    std::pair{ParticleBlend::Additive, "Additive"}};
};

template <>
struct Codec<MinMaxFloat> {
  static void Read(const Json& j, MinMaxFloat& v, ReadContext& ctx);
  static Json Write(const MinMaxFloat& v, WriteContext&);
};
template <>
struct Codec<MinMaxColor> {
  static void Read(const Json& j, MinMaxColor& v, ReadContext& ctx);
  static Json Write(const MinMaxColor& v, WriteContext& ctx);
};
template <>
struct FieldTypeFor<MinMaxFloat> {
  static const FieldType& Get();
};
template <>
struct FieldTypeFor<MinMaxColor> {
  static const FieldType& Get();
};

}  // namespace engine
