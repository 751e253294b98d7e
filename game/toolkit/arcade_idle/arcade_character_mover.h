#pragma once
// ArcadeCharacterMover: walks a character over the ground plane. It needs a
// dynamic Rigidbody on its object (rotations frozen), so walls and other solid
// colliders stop it; gravity keeps it on the ground.
//
// Move takes a direction on the ground, (x, 0, y) in world space, whose
// length up to 1 is the share of `speed`; the character turns towards where
// it walks at `turnSpeed`. Stop halts it where it stands.
#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/physics/rigidbody.h"

namespace game {

class ArcadeCharacterMover final : public engine::Component {
 public:
  // --- Content
  float speed = 6.0f;        // m/s at full stick
  float turnSpeed = 720.0f;  // degrees per second

  // --- Driving
  void Move(glm::vec2 direction);  // world (x, 0, y); longer than 1 counts as 1
  void Stop();
  glm::vec3 walkVelocity() const { return _walk; }  // m/s on the ground, as last asked

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Awake() override;
  void FixedUpdate() override;  // applies the walk and the turn

 private:
  engine::Ref<engine::Rigidbody> _body;
  glm::vec3 _walk{0.0f};
};

}  // namespace game
