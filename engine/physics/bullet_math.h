#pragma once
// Conversions between our glm values and Bullet's, for the physics layer's
// own sources. Bullet runs in single precision, so these are plain copies.
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

inline btVector3 ToBullet(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(const glm::vec3& p, const glm::quat& r) {
  return btTransform(ToBullet(r), ToBullet(p));
}
inline glm::vec3 FromBullet(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline glm::quat FromBullet(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace engine

namespace engine {

// What a Bullet object's user pointer names, kept in its user index.
enum BulletOwnerKind : int {
  kOwnedByCollider = 1,  // a static collider or a trigger volume: the pointer is its Collider
  kOwnedByBody = 2,      // a rigid body: the pointer is its Rigidbody
};

}  // namespace engine
