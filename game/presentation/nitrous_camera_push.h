#pragma once
// NitrousCameraPush: the car camera leans in while the nitrous burns. The
// virtual camera on its own object moves `pushOffset` metres from where it
// follows the car, easing in over `pushSeconds` as the burn starts and back
// over `releaseSeconds` once it is spent, so the flames fill more of the view
// and the speed is felt. The field of view is left to the shift kicks.
#include <glm/glm.hpp>

#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class NitrousCameraPush final : public engine::Component {
 public:
  // --- Settings (content fields)
  glm::vec3 pushOffset{0.0f, -0.6f, 3.0f};  // metres added to the camera's follow offset at full push
  float pushSeconds = 0.25f;                // to full push
  float releaseSeconds = 0.8f;              // back to none

  // --- State
  float amount() const { return _amount; }  // 0 (none) .. 1 (full push)

  // --- Lifecycle
  void Start() override;   // finds the camera, reads its follow offset
  void Update() override;  // follows the car's burn
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<engine::VirtualCamera> _camera;
  glm::vec3 _baseOffset{0.0f};
  float _amount = 0.0f;
};

}  // namespace game
