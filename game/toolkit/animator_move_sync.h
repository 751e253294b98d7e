#pragma once
// AnimatorMoveSync: feeds the speed its object really moves at (metres per
// game second x `syncFactor`) into the float parameter `key` of the Animator
// on the same object every frame, so walk and run cycles keep pace with the
// ground. A frame of no game time (time scale 0) leaves the parameter as it was.
#include <string>

#include <glm/glm.hpp>

#include "engine/animation/animator.h"
#include "engine/core/ref.h"

namespace game {

class AnimatorMoveSync final : public engine::Component {
 public:
  // --- Content
  std::string key = "_speed";
  float syncFactor = 1.0f;

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Animator> _animator;
  glm::vec3 _previousPos{0.0f};
};

}  // namespace game
