#pragma once
// Utils: a kit of small stateless helpers the template's components share:
// search of child objects by tag, switching a material to opaque, random
// points and colours, angle clamping and linear remapping.
//
// Everything is static. Only Request and TestPosition touch the scene; the
// random helpers draw from the generator they are given (normally
// world.random), so a seeded world replays the same values.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/bounds.h"

namespace engine {
class Material;
class Random;
class World;
}  // namespace engine

namespace game {

class Utils final : public engine::Component {
 public:
  // --- The scene's Utils object
  // The Utils registered in the world; when there is none, a new one on a root object "tarvo_miscellaneous".
  static Utils& Request(engine::World& world);

  // --- Scene helpers
  // Depth first below `parent` (not testing `parent` itself): children in index order, each child
  // before its own subtree, a whole subtree before the next sibling. nullptr when nothing matches.
  static engine::GameObject* FindObjectInChildWithTag(const engine::Transform& parent, std::string_view tag);
  // Blend One/Zero, depth writes on, alpha keywords off, the shader's own render queue.
  static void ChangeMaterialToOpaque(engine::Material& material);
  // A debugging aid: a cube named "TestObject" at `position` (world space).
  static engine::GameObject& TestPosition(engine::World& world, const glm::vec3& position);

  // --- Random values
  // Each axis drawn on its own, uniformly in [min, max] of the box, both ends included.
  static glm::vec3 RandomPointInBounds(engine::Random& random, const engine::Bounds& bounds);
  // Red, green and blue uniform in [0, 1]; alpha 1.
  static glm::vec4 RandomColor(engine::Random& random);
  // A uniform point on the segment from `min` to `max` (one factor shared by all axes).
  static glm::vec3 GetRandomVector3Between(engine::Random& random, const glm::vec3& min,
                                           const glm::vec3& max);
  // As above on the segment narrowed by fractions of its length: `minPadding` off the min end,
  // `maxPadding` off the max end.
  static glm::vec3 GetRandomVector3Between(engine::Random& random, const glm::vec3& min, const glm::vec3& max,
                                           float minPadding, float maxPadding);

  // --- Arithmetic
  // Degrees: one turn added below -360, then one taken off above 360, then clamped (min wins over max).
  static float ClampAngle(float angle, float min, float max);
  // `value` mapped linearly from [from1, to1] onto [from2, to2], without clamping.
  static float Remap(float value, float from1, float to1, float from2, float to2);
};

}  // namespace game
