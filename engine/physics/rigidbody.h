#pragma once
// Rigidbody: puts its object under physics.
//
// A dynamic body is moved by gravity, forces and contacts, and writes its pose
// to its Transform after every step. A kinematic body is moved by game code
// (MovePosition/MoveRotation, or its Transform, also through a parent) and
// pushes dynamic bodies out of its way with the velocity of that move; it never
// sleeps. Switching between the two at run time (SetKinematic) is the ragdoll's
// release: the body leaves the Bullet world and comes back with its real mass
// and the velocity it had. The shape is every solid collider on this object
// and on children that have no Rigidbody of their own; the centre of mass is
// the object's origin.
// Settings read from content apply when the body is enabled; the setters apply
// at once. A mass that is not positive is clamped with one PHYSICS line.
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class btCompoundShape;
class btDefaultMotionState;
class btRigidBody;
class btTransform;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,           // N, spread over the step, scaled by 1/mass
  Acceleration,    // m/s², spread over the step, regardless of mass
  Impulse,         // N·s, at once, scaled by 1/mass
  VelocityChange,  // m/s, at once, regardless of mass
};

// Axes the body may not move along or turn around (world axes).
struct RigidbodyConstraints {
  bool freezePositionX = false;
  bool freezePositionY = false;
  bool freezePositionZ = false;
  bool freezeRotationX = false;
  bool freezeRotationY = false;
  bool freezeRotationZ = false;
  void Reflect(Reflector& r);
};

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // --- Settings (content fields; the setters apply at once)
  float mass() const { return _mass; }
  void SetMass(float kg);
  bool isKinematic() const { return _isKinematic; }
  void SetKinematic(bool kinematic);
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool use);
  float drag() const { return _drag; }
  void SetDrag(float perSecond);
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float perSecond);
  const RigidbodyConstraints& constraints() const { return _constraints; }
  void SetConstraints(const RigidbodyConstraints& constraints);

  // --- Motion
  glm::vec3 velocity() const;  // m/s (a kinematic body: its last move)
  void SetVelocity(const glm::vec3& metresPerSecond);
  glm::vec3 angularVelocity() const;  // rad/s around world axes
  void SetAngularVelocity(const glm::vec3& radiansPerSecond);
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);  // N·m (or its mode's unit)
  void MovePosition(const glm::vec3& worldPosition);                           // reached in the next step
  void MoveRotation(const glm::quat& worldRotation);                           // reached in the next step
  glm::vec3 position() const;  // the pose in physics (the Transform's until the body is enabled)
  glm::quat rotation() const;

  // --- Sleeping: a dynamic body at rest for a while stops simulating until something touches it
  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  // --- Lifecycle
  void Reflect(Reflector& r) override;
  void OnEnable() override;
  void OnDisable() override;

  // --- Used by the physics layer
  bool inWorld() const { return _inWorld; }
  btRigidBody* bulletBody() const { return _body.get(); }
  Collider* ColliderAtChild(int child) const;  // the collider behind a shape index Bullet reports
  glm::vec3 velocityBeforeStep() const { return _velocityBeforeStep; }
  void Build(PhysicsWorld& physics);  // makes the Bullet body and adds it
  void Release();                     // takes it out and frees it
  void RebuildShape();                // after a collider joined or left
  void PushToBullet();                // before the step
  // Bullet's saveKinematicState for this kinematic body (the velocity of its move, from the pose pushed),
  // skipped when it would only write again what the body holds: a pose that stood still through the
  // last step and this one, and the velocity that standing still gave.
  void SaveKinematicState(float dt);
  bool awakeDynamic() const;  // pulled after the step
  void PullFromBullet();

 private:
  void ApplySettings();  // everything but kinematic-ness
  void ApplyMassProps();
  void ApplyKinematic();  // the leave-and-come-back switch
  void AddToBullet();
  void RemoveFromBullet();
  float ClampedMass();
  void SetMotionPose(const btTransform& pose);  // every write of the motion state goes through here

  // Content fields
  float _mass = 1.0f;         // kg
  bool _isKinematic = false;  // moved by game code, not by forces
  bool _useGravity = true;
  float _drag = 0.0f;          // 1/s, velocity decays as exp(-drag·t)
  float _angularDrag = 0.05f;  // 1/s, the same for turning
  RigidbodyConstraints _constraints;

  // Bullet side
  PhysicsWorld* _physics = nullptr;  // set while enabled
  std::unique_ptr<btCompoundShape> _compound;
  std::unique_ptr<btDefaultMotionState> _motion;
  std::unique_ptr<btRigidBody> _body;
  std::vector<Ref<Collider>> _shapeColliders;  // shape index -> collider
  bool _inWorld = false;
  bool _kinematicInBullet = false;  // what Bullet currently has, to notice a switch
  glm::vec3 _velocity{0.0f};        // m/s, kept for when the body is (re)made
  glm::vec3 _velocityBeforeStep{0.0f};
  std::optional<glm::vec3> _movePosition;
  std::optional<glm::quat> _moveRotation;
  glm::vec3 _writtenPosition{0.0f};  // the pose last pulled into the Transform, to notice Transform moves
  glm::quat _writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // The pose a kinematic body's motion state was last given (while _kinematicPosePushed): a body
  // standing still is not written again.
  glm::vec3 _pushedPosition{0.0f};
  glm::quat _pushedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool _kinematicPosePushed = false;
  // What the last saveKinematicState left behind when the body stood still through it (_stillValid);
  // made with the Bullet body.
  struct StillState;
  std::unique_ptr<StillState> _still;
  bool _stillValid = false;
};

}  // namespace engine
