/*
 * Fills the box collider's volume with copies of a template. Each copy is instantiated first,
 * because its world box is measured from its own collider; a VolumeFiller shared by the whole call
 * then looks for a place for that box. The copy is moved there if one is found, and parented to
 * the pool either way.
 */
#include "game/toolkit/random_pool.h"

#include <optional>

#include "engine/core/world.h"
#include "engine/data/content.h"
#include "engine/data/reflector.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/toolkit/volume_filler.h"

namespace game {
namespace {

// The world box around a box or sphere collider as its object stands; nullopt for other shapes.
std::optional<engine::Bounds> WorldBox(const engine::Collider& collider) {
  glm::vec3 size;
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider))
    size = box->size;
  else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider))
    size = glm::vec3(2.0f * sphere->radius);
  else
    return std::nullopt;
  // The box is built in the collider's local space and then taken through the object's matrix, so
  // the object's position, rotation and scale all count.
  return engine::Bounds{collider.center, size}.Transformed(collider.transform().localToWorldMatrix());
}

}  // namespace

void RandomPool::Reflect(engine::Reflector& r) {
  r.Field("template", templateObject);
  r.Field("numberOfObjects", numberOfObjects);
  r.Field("NumberOfTrials", NumberOfTrials);
  r.Field("spawnOnStart", spawnOnStart);
}

void RandomPool::Start() {
  if (spawnOnStart) SpawnTemplatesRuntime();
}

void RandomPool::SpawnTemplatesRuntime() {
  const auto* area = GetComponent<engine::BoxCollider>();
  ENGINE_FAIL_IF(!area, *this, "TOOLKIT", "RandomPool needs a BoxCollider on its object");
  // The dereference relies on WorldBox giving a value for every BoxCollider.
  VolumeFiller filler(*WorldBox(*area), NumberOfTrials);
  engine::Content& content = engine::ContentOf(world());
  for (int i = 0; i < numberOfObjects; ++i) {
    engine::GameObject* copy = content.Instantiate(templateObject);
    // All copies come from the same template, so one failure ends the whole loop.
    if (!copy) return;
    glm::vec3 place;
    const auto* shape = copy->GetComponentInChildren<engine::Collider>(true);
    // Without a box or sphere to measure, a box of zero size stands in, at the collider's centre
    // or, with no collider, at the copy's position.
    const engine::Bounds box =
        shape ? WorldBox(*shape).value_or(engine::Bounds{shape->worldCenter(), glm::vec3(0.0f)})
              : engine::Bounds{copy->transform().position(), glm::vec3(0.0f)};
    // The object's origin need not be its box's centre: the offset between them travels along.
    if (filler.FindPositionToBounds(world().random, box, place))
      copy->transform().SetPosition(copy->transform().position() + (place - box.center));
    copy->transform().SetParent(&transform(), true);
  }
}

}  // namespace game
