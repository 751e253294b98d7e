/*
 * Turns collider components into Bullet shapes and keeps them placed. Enabling hands the collider
 * to the physics world, which finds the owning body and calls Build; Build gets a shape from the
 * subclass through MakeShape and, for a trigger or a collider with no body, puts it in a collision
 * object of its own. FollowTransform then moves that object, and Release undoes Build. After
 * Build, a null _object means the body carries the shape, and the physics world branches on that.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <array>
#include <string>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

template <>
struct engine::EnumNames<engine::CapsuleCollider::Direction> {
  static constexpr std::array names{std::pair{engine::CapsuleCollider::Direction::X, "X"},
                                    std::pair{engine::CapsuleCollider::Direction::Y, "Y"},
                                    std::pair{engine::CapsuleCollider::Direction::Z, "Z"}};
};

namespace engine {
namespace {
constexpr float kMinimumSize = 0.001f;  // m
}  // namespace

// --- Collider ---------------------------------------------------------------

Collider::Collider() = default;
// Defined here because the header only forward-declares the Bullet types that the unique_ptr
// members must delete.
Collider::~Collider() = default;

void Collider::Reflect(Reflector& r) {
  r.Field("isTrigger", isTrigger);
  r.Field("center", center);
}

void Collider::OnEnable() {
  PhysicsOf(world()).AddCollider(*this);
  _registered = true;
}

void Collider::OnDisable() {
  if (!_registered) return;
  _registered = false;
  // FindService, unlike PhysicsOf, does not create a missing physics world; with none left there
  // is nothing to remove from.
  if (auto* physics = world().FindService<PhysicsWorld>()) physics->RemoveCollider(*this);
}

void Collider::Refresh() {
  if (!_registered) return;
  PhysicsWorld& physics = PhysicsOf(world());
  // Adding again looks up the owning body afresh and runs Build, which reads the current scale and
  // isTrigger.
  physics.RemoveCollider(*this);
  physics.AddCollider(*this);
}

glm::vec3 Collider::worldCenter() const {
  return transform().position() + transform().rotation() * (center * transform().lossyScale());
}

float Collider::ClampSize(float value, const char* field) {
  // NaN fails this test too and ends up as 1 mm.
  if (value > 0.0f) return value;
  LogWarning("PHYSICS", std::string(TypeName()) + " " + field + " " + std::to_string(value) +
                            " is not positive; using 1 mm");
  return kMinimumSize;
}

void Collider::Build(Rigidbody* body) {
  // A mirrored object has a negative scale; the absolute value keeps its sizes positive.
  _shape = MakeShape(glm::abs(transform().lossyScale()));
  _body = body;
  if (body && !isTrigger) return;  // the body carries the shape
  if (isTrigger) {
    auto ghost = std::make_unique<btPairCachingGhostObject>();
    ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    ghost->forceActivationState(DISABLE_DEACTIVATION);  // it must see sleeping bodies come and go
    _object = std::move(ghost);
  } else {
    _object = std::make_unique<btCollisionObject>();
    _object->setCollisionFlags(_object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
  }
  _object->setCollisionShape(_shape.get());
  _object->setUserPointer(this);
  _object->setUserIndex(kOwnedByCollider);
  // Remembering the starting pose lets FollowTransform skip its work until the Transform really
  // moves.
  _followedPosition = worldCenter();
  _followedRotation = transform().rotation();
  _object->setWorldTransform(ToBullet(_followedPosition, _followedRotation));
}

void Collider::Release() {
  // The object points at the shape without owning it, so it goes first.
  _object.reset();
  _shape.reset();
  _body.Reset();
}

void Collider::FollowTransform() {
  if (!_object) return;
  const glm::vec3 p = worldCenter();
  const glm::quat r = transform().rotation();
  if (p == _followedPosition && r == _followedRotation) return;
  _followedPosition = p;
  _followedRotation = r;
  _object->setWorldTransform(ToBullet(p, r));
}

// --- Shapes -------------------------------------------------------------------

void BoxCollider::Reflect(Reflector& r) {
  Collider::Reflect(r);
  r.Field("size", size);
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) {
  const glm::vec3 s = size * scale;
  // btBoxShape takes half extents: size 2 at scale 3 gives 6, so 3 each way.
  const btVector3 half(ClampSize(s.x, "size.x") * 0.5f, ClampSize(s.y, "size.y") * 0.5f,
                       ClampSize(s.z, "size.z") * 0.5f);
  auto box = std::make_unique<btBoxShape>(half);
  // Bullet keeps the margin inside a box; a thin box must not be all margin.
  box->setMargin(std::min({box->getMargin(), half.x(), half.y(), half.z()}));
  return box;
}

void SphereCollider::Reflect(Reflector& r) {
  Collider::Reflect(r);
  r.Field("radius", radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) {
  return std::make_unique<btSphereShape>(ClampSize(radius * std::max({scale.x, scale.y, scale.z}), "radius"));
}

void CapsuleCollider::Reflect(Reflector& r) {
  Collider::Reflect(r);
  r.Field("radius", radius);
  r.Field("height", height);
  r.Field("direction", direction);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) {
  const int axis = static_cast<int>(direction);
  const float along = scale[axis];
  // The modulo picks the two other axes: for Z, axis 2, they are 0 and 1.
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float r = ClampSize(radius * across, "radius");
  // At scale 1, height 2 and radius 0.5 leave a cylinder of 1; height 0.5 would give -0.5, so it
  // becomes 0 and the capsule is a sphere 1 across, taller than asked.
  const float cylinder = std::max(
      0.0f, ClampSize(height * along, "height") - 2.0f * r);  // Bullet wants the part between the caps
  switch (direction) {
    case Direction::X:
      return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case Direction::Z:
      return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    case Direction::Y:
      break;
  }
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace engine
