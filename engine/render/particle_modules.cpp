/*
 * Draws the random starting values of particles and carries the module records to and from
 * content. Draw yields one value from a range, and Sample yields a birth point with a direction.
 * Both use the Random the caller passes in, so the number and order of draws decide what a seed
 * produces. The Reflect methods pair field names with members, and the codecs let a range be
 * stored as a single value or as a pair.
 */
#include "engine/render/particle_modules.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/random.h"
#include "engine/data/codecs.h"

namespace engine {
namespace {

// A uniform direction on the unit sphere.
glm::vec3 RandomDirection(Random& random) {
  // Equal slices of height cover equal areas of a sphere, so a uniform z does not crowd the poles
  // as a uniform polar angle would.
  const float z = random.Range(-1.0f, 1.0f);
  const float turn = random.Range(0.0f, glm::two_pi<float>());
  const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {ring * std::cos(turn), ring * std::sin(turn), z};
}

// A uniform point in the unit disc.
glm::vec2 RandomInDisc(Random& random) {
  // Area grows with the square of the radius, so the root evens out the density: a draw of 0.25
  // gives r = 0.5, the circle that holds a quarter of the disc.
  const float r = std::sqrt(random.Value());
  const float turn = random.Range(0.0f, glm::two_pi<float>());
  return {r * std::cos(turn), r * std::sin(turn)};
}

// Tells one colour from a pair: [1, 0, 0] starts with a number and is a colour, while ["#FF0000",
// "#00FF00"] starts with a string and is left to the pair branch.
bool IsColour(const Json& j) {
  return j.is_string() || (j.is_array() && !j.empty() && j.front().is_number());
}

}  // namespace

// Equal ends return without a draw, so turning a constant into a range shifts the values drawn
// after it from the same Random.
float MinMaxFloat::Draw(Random& random) const {
  return min == max ? min : random.Range(min, max);
}

Color MinMaxColor::Draw(Random& random) const {
  if (a == b) return a;
  // One t serves the four channels, which keeps the result on the straight blend between the two
  // colours; a t per channel would bring in unrelated hues.
  const float t = random.Value();
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void ParticleMainModule::Reflect(Reflector& r) {
  r.Field("duration", duration);
  r.Field("looping", looping);
  r.Field("playOnAwake", playOnAwake);
  r.Field("startDelay", startDelay);
  r.Field("startLifetime", startLifetime);
  r.Field("startSpeed", startSpeed);
  r.Field("startSize", startSize);
  r.Field("startRotation", startRotation);
  r.Field("startColor", startColor);
  r.Field("gravityModifier", gravityModifier);
  r.Field("maxParticles", maxParticles);
  r.Field("simulationSpace", simulationSpace);
  r.Field("useUnscaledTime", useUnscaledTime);
}

void ParticleBurst::Reflect(Reflector& r) {
  r.Field("time", time);
  r.Field("count", count);
  r.Field("cycles", cycles);
  r.Field("interval", interval);
}

void ParticleEmissionModule::Reflect(Reflector& r) {
  r.Field("enabled", enabled);
  r.Field("rateOverTime", rateOverTime);
  r.Field("rateOverDistance", rateOverDistance);
  r.Field("bursts", bursts);
}

std::pair<glm::vec3, glm::vec3> ParticleShapeModule::Sample(Random& random) const {
  const glm::vec3 forward(0.0f, 0.0f, 1.0f);
  if (!enabled) return {glm::vec3(0.0f), forward};
  switch (shapeType) {
    case ParticleShapeType::Cone: {
      // The rim leans out by the full angle and the middle goes straight, so the spray fans evenly.
      const glm::vec2 p = RandomInDisc(random);
      // With angle 30 the rim point p = (1, 0) gives (0.5, 0, 0.87), 30 degrees off +z; halfway
      // out, (0.25, 0, 0.87) is about 16 degrees.
      const float lean = std::sin(glm::radians(std::clamp(angle, 0.0f, 90.0f)));
      const float rise = std::cos(glm::radians(std::clamp(angle, 0.0f, 90.0f)));
      return {glm::vec3(p * radius, 0.0f), glm::normalize(glm::vec3(p * lean, rise))};
    }
    case ParticleShapeType::Sphere: {
      const glm::vec3 d = RandomDirection(random);
      // Volume grows with the cube of the radius, hence the cube root: a draw of 0.125 lands at
      // half the radius, which encloses an eighth of the ball.
      return {d * (radius * std::cbrt(random.Value())), d};
    }
    case ParticleShapeType::Box: {
      const glm::vec3 half = boxSize * 0.5f;
      return {{random.Range(-half.x, half.x), random.Range(-half.y, half.y), random.Range(-half.z, half.z)},
              forward};
    }
    case ParticleShapeType::Point:
      return {glm::vec3(0.0f), RandomDirection(random)};
  }
  return {glm::vec3(0.0f), forward};
}

void ParticleShapeModule::Reflect(Reflector& r) {
  r.Field("enabled", enabled);
  r.Field("shapeType", shapeType);
  r.Field("angle", angle);
  r.Field("radius", radius);
  r.Field("boxSize", boxSize);
}

void ParticleSizeOverLifetime::Reflect(Reflector& r) {
  r.Field("enabled", enabled);
  r.Field("size", size);
}

void ParticleColorOverLifetime::Reflect(Reflector& r) {
  r.Field("enabled", enabled);
  r.Field("color", color);
}

void ParticleVelocityOverLifetime::Reflect(Reflector& r) {
  r.Field("enabled", enabled);
  r.Field("linear", linear);
  r.Field("speedModifier", speedModifier);
}

// --- Codecs ------------------------------------------------------------------

void Codec<MinMaxFloat>::Read(const Json& j, MinMaxFloat& v, ReadContext& ctx) {
  if (j.is_number()) {
    v = MinMaxFloat(j.get<float>());
    return;
  }
  float ends[2] = {0.0f, 0.0f};
  if (!j.is_array() || j.size() != 2) {
    ctx.Error("expected a number or a range [min, max], got " + codec_detail::TypeOf(j));
    return;
  }
  // Both ends are read aside first, so a failed read leaves v as it was.
  if (codec_detail::ReadFloats(j, ends, 2, ctx)) v = MinMaxFloat(ends[0], ends[1]);
}

Json Codec<MinMaxFloat>::Write(const MinMaxFloat& v, WriteContext&) {
  // Mirrors Read: equal ends go out as a bare number, so a constant 5 does not come back from a
  // save as [5, 5].
  return v.min == v.max ? Json(v.min) : Json::array({v.min, v.max});
}

void Codec<MinMaxColor>::Read(const Json& j, MinMaxColor& v, ReadContext& ctx) {
  if (IsColour(j)) {
    Color c = v.a;
    Codec<Color>::Read(j, c, ctx);
    v = MinMaxColor(c);
    return;
  }
  if (!j.is_array() || j.size() != 2) {
    ctx.Error("expected a colour or two colours to pick between, got " + codec_detail::TypeOf(j));
    return;
  }
  // Starts from the present pair, so each end is read over its own current colour.
  MinMaxColor read = v;
  Codec<Color>::Read(j[0], read.a, ctx);
  Codec<Color>::Read(j[1], read.b, ctx);
  v = read;
}

Json Codec<MinMaxColor>::Write(const MinMaxColor& v, WriteContext& ctx) {
  if (v.a == v.b) return Codec<Color>::Write(v.a, ctx);
  return Json::array({Codec<Color>::Write(v.a, ctx), Codec<Color>::Write(v.b, ctx)});
}

const FieldType& FieldTypeFor<MinMaxFloat>::Get() {
  return CodecFieldType<MinMaxFloat>();
}
const FieldType& FieldTypeFor<MinMaxColor>::Get() {
  return CodecFieldType<MinMaxColor>();
}

}  // namespace engine
