#pragma once
// PhysicRelease: a wall's debris. The pieces (`_bodies`) stand kinematic, held
// in place, until the Wall on the same object breaks; then they burst, fall
// under physics, and each is destroyed once no camera sees it any more
// (DestroyWhenInvisible, added to every piece as it is freed).
//
// The burst: every piece gets `burstVelocity` sideways (away from the wall's
// centre line) and up. The pieces on the centre line stand where the car and
// the driver pass; they alternate sides and also fly ahead, kOutrunFactor times
// the wall's passingSpeed, so that what broke through does not push them along
// the strip in front of it. After a crash nothing passes and they only burst.
//
// Wiring: Awake makes the pieces kinematic and adds Release to the wall's
// onWallBroken. Release is scene-callable and acts once.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"

namespace game {

class PhysicRelease final : public engine::Component {
 public:
  static constexpr float kCentreLine = 0.1f;     // m either side of the wall's centre that count as on it
  static constexpr float kOutrunFactor = 1.25f;  // centre pieces' forward speed per m/s of passingSpeed

  // --- Content
  std::vector<engine::Ref<engine::Rigidbody>> _bodies;  // the debris pieces
  glm::vec2 burstVelocity{5.0f, 3.0f};  // m/s given to every piece as it is freed: x sideways, y up

  // --- Actions
  void Release();  // frees every piece; later calls do nothing
  bool IsReleased() const { return _released; }

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Awake() override;  // holds the pieces and listens to the wall

 private:
  bool _released = false;
};

}  // namespace game
