/*
 * Small helpers that work on what they are handed and keep nothing between calls, apart from
 * Request, which leaves an id in the world's slot for this type. The random helpers differ in how
 * many values they draw: three for a point in a box or a colour, one for a point on a segment.
 * Changing those counts shifts all later draws of a seeded world.
 */
#include "game/core/utils.h"

#include <typeinfo>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "game/core/singleton.h"

namespace game {

Utils& Utils::Request(engine::World& world) {
  // The slot is held by reference, so storing the new id below is what lets the next call find
  // this object instead of making another.
  engine::ObjectId& slot = world.SingletonSlot<Utils>();
  if (Utils* registered = ResolveLive<Utils>(world, slot)) return *registered;
  Utils& created = world.AddComponent<Utils>(world.CreateGameObject("tarvo_miscellaneous"));
  slot = created.id();
  return created;
}

engine::GameObject* Utils::FindObjectInChildWithTag(const engine::Transform& parent, std::string_view tag) {
  for (const engine::Transform* child : parent.children()) {
    if (child->gameObject().CompareTag(tag)) return &child->gameObject();
    if (engine::GameObject* found = FindObjectInChildWithTag(*child, tag)) return found;
  }
  return nullptr;
}

void Utils::ChangeMaterialToOpaque(engine::Material& material) {
  // One and Zero make the drawn colour replace what is behind it instead of mixing with it.
  material.SetInt("_SrcBlend", static_cast<int>(engine::BlendFactor::One));
  material.SetInt("_DstBlend", static_cast<int>(engine::BlendFactor::Zero));
  material.SetInt("_ZWrite", 1);
  material.DisableKeyword("_ALPHATEST_ON");
  material.DisableKeyword("_ALPHABLEND_ON");
  material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
  material.renderQueue = engine::Material::kShaderQueue;
}

engine::GameObject& Utils::TestPosition(engine::World& world, const glm::vec3& position) {
  engine::GameObject& go = engine::CreatePrimitive(world, engine::PrimitiveType::Cube, "TestObject");
  go.transform().SetPosition(position);
  return go;
}

glm::vec3 Utils::RandomPointInBounds(engine::Random& random, const engine::Bounds& bounds) {
  const glm::vec3 min = bounds.min();
  const glm::vec3 max = bounds.max();
  // Separate statements: the draws must come in x, y, z order for a seed to replay.
  const float x = random.Range(min.x, max.x);
  const float y = random.Range(min.y, max.y);
  const float z = random.Range(min.z, max.z);
  return {x, y, z};
}

glm::vec4 Utils::RandomColor(engine::Random& random) {
  const float r = random.Value();
  const float g = random.Value();
  const float b = random.Value();
  return {r, g, b, 1.0f};
}

glm::vec3 Utils::GetRandomVector3Between(engine::Random& random, const glm::vec3& min, const glm::vec3& max) {
  return min + (max - min) * random.Value();
}

glm::vec3 Utils::GetRandomVector3Between(engine::Random& random, const glm::vec3& min, const glm::vec3& max,
                                         float minPadding, float maxPadding) {
  // From 0 to 10 with paddings 0.1 and 0.2 the segment becomes 1 to 8. Both ends are taken from
  // the original min and max, so neither padding scales the other.
  const glm::vec3 narrowedMin = min + (max - min) * minPadding;
  const glm::vec3 narrowedMax = max + (min - max) * maxPadding;
  return GetRandomVector3Between(random, narrowedMin, narrowedMax);
}

float Utils::ClampAngle(float angle, float min, float max) {
  // With limits -90 and 90, -400 becomes -40 and passes, while 350 is within one turn, stays as it
  // is and is clamped to 90.
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  if (angle < min) return min;
  if (angle > max) return max;
  return angle;
}

float Utils::Remap(float value, float from1, float to1, float from2, float to2) {
  // 5 from [0, 10] onto [100, 200] gives 150, and 15 gives 250. from1 and to1 must differ, or this
  // divides by zero.
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

}  // namespace game
