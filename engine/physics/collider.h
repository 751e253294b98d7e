#pragma once
// Colliders: the shapes physics sees. BoxCollider, SphereCollider and
// CapsuleCollider share the Collider base.
//
// A solid collider belongs to the nearest enabled Rigidbody on its object or a
// parent and moves with it; without one it is static geometry that still
// follows its Transform when game code moves it. A trigger (`isTrigger`)
// never pushes anything: it reports OnTriggerEnter/Stay/Exit while a collider
// of a Rigidbody overlaps it (two static shapes never report).
// Sizes are in the object's local units and scale with its lossy scale when
// the collider is enabled; call Refresh after changing a size or the scale at
// run time. A zero or negative size is clamped to 1 mm with one PHYSICS line.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;

  // --- Configuration
  bool isTrigger = false;  // senses overlaps instead of colliding
  glm::vec3 center{0.0f};  // local units, the shape's centre on its object

  // --- State
  Rigidbody* attachedRigidbody() const {
    return _body.get();
  }                               // nullptr for static geometry and while disabled
  glm::vec3 worldCenter() const;  // m, the shape's centre in world space
  void Refresh();                 // rebuilds the shape after a size or scale change

  // --- Lifecycle
  void Reflect(Reflector& r) override;
  void OnEnable() override;
  void OnDisable() override;

  // --- Bullet side (used by the physics layer)
  btCollisionShape* bulletShape() const { return _shape.get(); }
  btCollisionObject* bulletObject() const {
    return _object.get();
  }  // static shape or trigger ghost; nullptr on a body
  // Builds the shape and, unless `body` carries it, its own static object or trigger ghost.
  void Build(Rigidbody* body);
  void Release();  // frees what Build made
  // Moves the static object or ghost to where the Transform is (no-op on a body).
  void FollowTransform();

 protected:
  Collider();
  // The shape at `scale` (the object's lossy scale); sizes are clamped here.
  virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) = 0;
  float ClampSize(float value, const char* field);  // logs and returns 1 mm when not positive

 private:
  std::unique_ptr<btCollisionShape> _shape;
  std::unique_ptr<btCollisionObject> _object;
  Ref<Rigidbody> _body;
  glm::vec3 _followedPosition{0.0f};  // the pose last given to Bullet, to notice Transform moves
  glm::quat _followedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool _registered = false;
};

// An axis-aligned box in the object's local space.
class BoxCollider final : public Collider {
 public:
  glm::vec3 size{1.0f};  // local units, full edge lengths

  void Reflect(Reflector& r) override;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) override;
};

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;  // local units, scaled by the largest axis of the scale

  void Reflect(Reflector& r) override;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) override;
};

// A cylinder with half-sphere caps: the ragdoll's bones.
class CapsuleCollider final : public Collider {
 public:
  enum class Direction { X, Y, Z };
  float radius = 0.5f;                 // local units, scaled by the larger of the two other axes
  float height = 2.0f;                 // local units, end to end including both caps
  Direction direction = Direction::Y;  // the local axis it lies along

  void Reflect(Reflector& r) override;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) override;
};

}  // namespace engine
