#pragma once
// PhysicRelease: a wall's debris. The pieces (`_bodies`) stand kinematic, held
// in place, until the Wall on the same object breaks; then they burst, fall
// under physics, and each is destroyed once it is out of sight.
//
// The burst: every piece gets `burstVelocity` sideways (away from the wall's
// centre line) and up. The pieces on the centre line stand where the car and
// the driver pass; they alternate sides and also fly ahead, kOutrunFactor times
// the wall's passingSpeed, so that what broke through does not push them along
// the strip in front of it. After a crash nothing passes and they only burst.
//
// Out of sight (IsOutOfSight) is a stand-in until the renderer reports per
// piece whether any camera sees it: a piece is gone from view when it lies
// behind the main camera (the active object tagged kMainCameraTag, looked up
// at the release), more than kBehindCarDistance behind the car, or kFallDepth
// below the height it was released at (fallen off the strip, under the
// ground). Headless there is no camera, so the car decides.
//
// Wiring: Awake makes the pieces kinematic and adds Release to the wall's
// onWallBroken. Release is scene-callable and acts once.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"

namespace game {

class PhysicRelease final : public engine::Component {
 public:
  static constexpr std::string_view kMainCameraTag = "MainCamera";
  static constexpr float kBehindCarDistance = 30.0f;  // m behind the car's z from which a piece is out of sight
  static constexpr float kFallDepth = 10.0f;          // m below the release height from which a piece is out of sight
  static constexpr float kCentreLine = 0.1f;          // m either side of the wall's centre that count as on it
  static constexpr float kOutrunFactor = 1.25f;       // centre pieces' forward speed per m/s of passingSpeed

  // --- Content
  std::vector<engine::Ref<engine::Rigidbody>> _bodies;  // the debris pieces
  glm::vec2 burstVelocity{5.0f, 3.0f};  // m/s given to every piece as it is freed: x sideways, y up

  // --- Actions
  void Release();  // frees every piece; later calls do nothing
  bool IsReleased() const { return _released; }

  // --- Visibility of a released piece at `point` (world)
  bool IsOutOfSight(const glm::vec3& point) const;

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Awake() override;  // holds the pieces and listens to the wall

 private:
  engine::Routine RemoveOutOfSight();  // each frame, destroys the loose pieces no longer in view
  engine::GameObject* FindMainCamera() const;

  std::vector<engine::Ref<engine::Rigidbody>> _loose;  // released pieces not yet removed
  engine::Ref<engine::GameObject> _mainCamera;          // found at the release; empty without one
  float _releaseHeight = 0.0f;                          // the wall's world y at the release
  bool _released = false;
};

}  // namespace game
