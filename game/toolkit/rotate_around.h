#pragma once
// RotateAround: turns its object about an axis through a pivot at `speed`
// degrees per second, or, with `useLimits`, swings its world heading about
// the world up axis back and forth between limits.x and limits.y degrees
// (limits.x is kept within 0..360 and limits.y never below it). In `Self`
// space the axis turns with the object.
#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "game/toolkit/dynamic_obstacle.h"
#include "game/toolkit/update_method.h"

namespace game {

class RotateAround final : public TickingComponent {
 public:
  // --- Content
  UpdateMethod _updateMethod = UpdateMethod::PerFrame;
  float speed = 100.0f;  // deg/s
  glm::vec3 axis{0.0f, 0.0f, 1.0f};
  engine::Ref<engine::GameObject> pivot;  // empty: this object
  MotionSpace space = MotionSpace::Self;
  bool useLimits = false;
  glm::vec2 limits{30.0f, 180.0f};  // degrees, min and max of the swing

  // --- State
  float angle() const { return _angle; }

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;

 protected:
  UpdateMethod tickMethod() const override { return _updateMethod; }
  void Tick(float dt) override;

 private:
  float _angle = 0.0f;
  bool _increasing = true;
  glm::vec3 _realAxis{0.0f, 0.0f, 1.0f};
};

}  // namespace game
