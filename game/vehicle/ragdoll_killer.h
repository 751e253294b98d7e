#pragma once
// RagdollKiller: collapses a ragdoll and stands it up again, for scene events
// (no game code calls it).
//
// Awake takes every rigid body in its hierarchy, makes each kinematic and
// remembers its local pose. Die lets them all fall, each pushed by
// `forcePerBone`; Revive stops them, makes them kinematic and puts every bone
// back where it was.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"

namespace game {

class RagdollKiller final : public engine::Component {
 public:
  // --- Content
  glm::vec3 forcePerBone{0.0f, 50.0f,
                         0.0f};  // N given to every bone as it dies, spread over one physics step

  // --- Actions (scene-callable)
  void Die();
  void Revive();

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Awake() override;  // takes the bones and their poses

 private:
  struct Bone {
    engine::Ref<engine::Rigidbody> body;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  std::vector<Bone> _bodies;
};

}  // namespace game
