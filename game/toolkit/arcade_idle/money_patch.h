#pragma once
// MoneyPatch: money lying on the ground that grows back. It lays copies of
// `moneyTemplate` on a grid of `columns` × `rows` spots `spacing` metres
// apart, centred on its object; a spot whose money was collected grows a new
// one `regrowDelay` seconds later, popping up from nothing.
#include <vector>

#include "engine/core/ref.h"
#include "engine/data/reflector.h"
#include "engine/fx/object_pool.h"
#include "game/toolkit/arcade_idle/collectable.h"

namespace game {

class MoneyPatch final : public engine::Component {
 public:
  // --- Content
  engine::Ref<engine::GameObject> moneyTemplate;  // an inactive money object with a CollectableMoney
  int columns = 3;                                // spots along local x
  int rows = 2;                                   // spots along local z
  float spacing = 1.2f;                           // m between spots
  float regrowDelay = 4.0f;                       // seconds from a pick-up to the new money
  float popDuration = 0.35f;                      // seconds the new money takes to grow to size

  // --- Reading
  int lyingCount() const;  // money on the ground now

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Awake() override;
  void Start() override;   // lays every spot
  void Update() override;  // regrows the collected ones

 private:
  struct Spot {
    glm::vec3 localPosition{0.0f};
    engine::Ref<CollectableMoney> money;
    float regrowIn = 0.0f;  // seconds until it grows back, once collected
  };
  void Grow(Spot& spot, bool pop);

  std::vector<Spot> _spots;
  engine::ObjectPool _pool;
};

}  // namespace game
