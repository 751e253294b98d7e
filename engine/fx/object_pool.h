#pragma once
// ObjectPool: hands out copies of one source — an object template file
// (PrefabRef) or a live template object — and takes them back, so effects
// that fire often (flying money, floating texts) stop creating and freeing
// objects once the pool has grown to the most they ever use at once.
//
// Spawn puts an object under the given parent, active; Despawn only
// deactivates it and keeps it for the next Spawn. A kept object that was freed
// meanwhile (its parent was destroyed) is skipped, never handed out. Prewarm
// makes copies ahead of the first Spawn.
//
// The pool is a plain member of whichever component uses it; it owns no
// objects (the World does), so it may go before or after them.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/prefab_ref.h"

namespace engine {

class World;

class ObjectPool {
 public:
  ObjectPool() = default;
  ObjectPool(World& world, PrefabRef prefab);            // copies of a template file
  ObjectPool(World& world, GameObject& templateObject);  // copies of a live object (kept as it is)

  // --- Use
  bool IsValid() const;  // has a source that can still be copied
  // An object under `parent` (nullptr: a root), active; reused when one is kept, else a new copy.
  // nullptr (with one FX log line) when the source is missing.
  GameObject* Spawn(GameObject* parent = nullptr);
  void Despawn(GameObject& object);  // deactivates and keeps it; an object kept already is left alone
  void Prewarm(int count, GameObject* parent = nullptr);  // makes copies until `count` are kept

  // --- Counts
  int keptCount() const;                              // despawned and still alive
  int createdCount() const { return _createdCount; }  // copies ever made

 private:
  GameObject* Create(GameObject* parent);

  World* _world = nullptr;
  PrefabRef _prefab;
  Ref<GameObject> _template;
  std::vector<Ref<GameObject>> _kept;  // despawned objects, newest last
  int _createdCount = 0;
};

}  // namespace engine
