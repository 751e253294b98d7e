#pragma once
// GroundDistanceMarks: a line painted across the road every `interval` feet
// from the first start line, its distance written on the road beside it, so
// the thrown driver's speed and distance read from the ground passing under it.
//
// The marks are laid ahead of the level the car is in at every game start
// (the strip's origin moves with the active level, as for the best-throw
// sign): `count` marks from the first one past that level's start line. Each
// is a copy of `markTemplate`, whose hierarchy holds a WorldText for the
// number ("150 ft").
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/prefab_ref.h"
#include "engine/data/reflector.h"

namespace game {

class GroundDistanceMarks final : public engine::Component {
 public:
  // --- Content
  engine::PrefabRef markTemplate;  // one mark, its origin on the road's centre line
  float interval = 50.0f;          // feet between marks
  int count = 40;                  // marks laid ahead of the start line

  // --- Reading
  const std::vector<engine::Ref<engine::GameObject>>& marks() const { return _marks; }

  // --- Lifecycle
  void Start()
      override;  // lays the marks once the level manager has an active level, and at every game start
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Routine StartUp();
  void Lay();

  std::vector<engine::Ref<engine::GameObject>> _marks;
};

}  // namespace game
