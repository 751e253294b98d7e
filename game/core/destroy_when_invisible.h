#pragma once
// DestroyWhenInvisible: removes its object once its renderer (on the object
// or below it) has left the view of every camera. An object that is never
// seen is never removed by it. Loose debris adds it to itself, so what flew
// out of the picture stops costing physics.
#include "engine/core/component.h"

namespace game {

class DestroyWhenInvisible final : public engine::Component {
 public:
  void Awake() override;  // listens to the renderer's visibility
};

}  // namespace game
