#pragma once
// RandomPool: scatters `numberOfObjects` copies of `template` at random,
// non-overlapping places inside the box collider on its own object, each
// given `NumberOfTrials` tries; a copy that finds no place stays where the
// template puts it. The copies become children of the pool. A scene or a
// level script calls SpawnTemplatesRuntime (or sets `spawnOnStart`).
#include "engine/core/component.h"
#include "engine/data/prefab_ref.h"

namespace engine {
class Reflector;
}

namespace game {

class RandomPool final : public engine::Component {
 public:
  // --- Content
  engine::PrefabRef
      templateObject;  // "template" in content; the box around its box or sphere collider must fit
  int numberOfObjects = 0;
  int NumberOfTrials = 100;
  bool spawnOnStart = false;

  // --- Use
  void SpawnTemplatesRuntime();  // needs a BoxCollider on this object (logged otherwise)

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;
};

}  // namespace game
