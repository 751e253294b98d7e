#include "game/vehicle/physic_release.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/world.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/wall.h"

namespace game {

void PhysicRelease::Reflect(engine::Reflector& r) {
  r.Field("_bodies", _bodies);
  r.Field("burstVelocity", burstVelocity);
  r.Method("Release", &PhysicRelease::Release);
}

void PhysicRelease::Awake() {
  for (const engine::Ref<engine::Rigidbody>& piece : _bodies)
    if (piece) piece->SetKinematic(true);
  if (Wall* wall = GetComponent<Wall>()) wall->onWallBroken.AddCall(*this, "Release");
}

void PhysicRelease::Release() {
  if (_released) return;
  _released = true;
  _releaseHeight = transform().position().y;
  _mainCamera = FindMainCamera();
  const Wall* wall = GetComponent<Wall>();
  const float ahead = wall ? wall->passingSpeed() * kOutrunFactor : 0.0f;
  bool leftward = true;  // the side of the next piece that stands on the centre line
  for (const engine::Ref<engine::Rigidbody>& piece : _bodies) {
    if (!piece) continue;
    piece->SetKinematic(false);
    const float x = transform().InverseTransformPoint(piece->transform().position()).x;
    const bool inTheWay = std::abs(x) < kCentreLine;
    const bool left = inTheWay ? std::exchange(leftward, !leftward) : x < 0.0f;
    const float side = left ? -burstVelocity.x : burstVelocity.x;
    piece->SetVelocity(transform().TransformDirection({side, burstVelocity.y, inTheWay ? ahead : 0.0f}));
    _loose.push_back(piece);
  }
  StartRoutine(RemoveOutOfSight());
}

engine::Routine PhysicRelease::RemoveOutOfSight() {
  while (!_loose.empty()) {
    co_await engine::NextFrame{};
    std::erase_if(_loose, [this](const engine::Ref<engine::Rigidbody>& piece) {
      if (!piece) return true;
      if (!IsOutOfSight(piece->transform().position())) return false;
      world().Destroy(piece->gameObject());
      return true;
    });
  }
}

bool PhysicRelease::IsOutOfSight(const glm::vec3& point) const {
  if (point.y < _releaseHeight - kFallDepth) return true;
  if (const VehicleController* car = VehicleController::Request(world());
      car && point.z < car->transform().position().z - kBehindCarDistance)
    return true;
  if (const engine::GameObject* camera = _mainCamera.get(); camera && camera->activeInHierarchy()) {
    const engine::Transform& view = camera->transform();
    return glm::dot(point - view.position(), view.forward()) < 0.0f;
  }
  return false;
}

engine::GameObject* PhysicRelease::FindMainCamera() const {
  for (engine::Component* c : world().FindAll<engine::Component>())
    if (c->CompareTag(kMainCameraTag)) return &c->gameObject();
  return nullptr;
}

}  // namespace game
