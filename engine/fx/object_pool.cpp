/*
 * Recycles copies of a prefab or a live object through a list of weakly held, deactivated objects.
 * Spawn takes from the end of that list and falls back to Create when nothing usable is left;
 * Despawn puts objects back, and Prewarm fills the list by creating and despawning.
 */
#include "engine/fx/object_pool.h"

#include <algorithm>
#include <utility>

#include "engine/core/world.h"
#include "engine/data/content.h"

namespace engine {

ObjectPool::ObjectPool(World& world, PrefabRef prefab) : _world(&world), _prefab(std::move(prefab)) {}

ObjectPool::ObjectPool(World& world, GameObject& templateObject)
    : _world(&world), _template(&templateObject) {}

bool ObjectPool::IsValid() const {
  return _world && (_prefab || _template);
}

GameObject* ObjectPool::Spawn(GameObject* parent) {
  // Each entry is popped before it is checked, so refs to dead objects leave the list here.
  while (!_kept.empty()) {
    GameObject* object = _kept.back().get();
    _kept.pop_back();
    if (!object || object->IsDestroying()) continue;
    object->transform().SetParent(parent ? &parent->transform() : nullptr, false);
    object->SetActive(true);
    return object;
  }
  GameObject* object = Create(parent);
  if (object) object->SetActive(true);
  return object;
}

void ObjectPool::Despawn(GameObject& object) {
  object.SetActive(false);
  // Listing an object twice would let two Spawn calls hand out the same one.
  const bool kept =
      std::any_of(_kept.begin(), _kept.end(), [&](const Ref<GameObject>& r) { return r == &object; });
  if (!kept) _kept.emplace_back(&object);
}

void ObjectPool::Prewarm(int count, GameObject* parent) {
  while (keptCount() < count) {
    GameObject* object = Create(parent);
    // A failed copy never raises the kept count, so going on would loop forever. With 2 kept and a
    // count of 5, three copies are made.
    if (!object) return;
    Despawn(*object);
  }
}

int ObjectPool::keptCount() const {
  return static_cast<int>(std::count_if(_kept.begin(), _kept.end(), [](const Ref<GameObject>& r) {
    const GameObject* object = r.get();
    return object && !object->IsDestroying();
  }));
}

GameObject* ObjectPool::Create(GameObject* parent) {
  if (!IsValid()) {
    if (_world) _world->log.Warning("FX", "object pool has no template to copy");
    return nullptr;
  }
  GameObject* object = nullptr;
  if (_prefab) {
    object = ContentOf(*_world).Instantiate(_prefab, parent);
  } else if (GameObject* source = _template.get()) {
    object = ContentOf(*_world).Clone(*source, parent);
  }
  if (!object) {
    _world->log.Warning("FX", "object pool could not copy its template");
    return nullptr;
  }
  ++_createdCount;
  return object;
}

}  // namespace engine
