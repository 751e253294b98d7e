#pragma once
// CharacterJoint: a ball-and-socket joint with a cone of swing and a limited
// twist, for ragdoll bones (built on Bullet's cone-twist constraint).
//
// Put it on a bone's object next to its Rigidbody; `connectedBody` is the bone
// it hangs from (empty: fixed to the world). The joint frame is taken at the
// anchor when both bodies are first in the simulation, so place the bones in
// their rest pose before enabling. Bodies joined this way do not collide with
// each other. While both ends are kinematic the joint rests; it takes hold as
// soon as one of them is dynamic. Limits are clamped to 0..180 degrees with one
// PHYSICS line.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class btConeTwistConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class CharacterJoint final : public Component {
 public:
  CharacterJoint();
  ~CharacterJoint() override;

  // --- Configuration
  Ref<Rigidbody> connectedBody;           // the parent bone; empty: the world
  glm::vec3 anchor{0.0f};                 // local units, the pivot on this object
  glm::vec3 axis{0.0f, 1.0f, 0.0f};       // local, the bone's length: it twists around this
  glm::vec3 swingAxis{1.0f, 0.0f, 0.0f};  // local, across the bone
  float swing1Limit = 45.0f;              // degrees either way around swingAxis
  float swing2Limit = 45.0f;              // degrees either way around axis × swingAxis
  float twistLimit = 20.0f;               // degrees either way around axis

  // --- State
  bool isBuilt() const { return _constraint != nullptr; }  // both ends are in the simulation

  // --- Lifecycle
  void Reflect(Reflector& r) override;
  void OnEnable() override;
  void OnDisable() override;

  // --- Used by the physics world
  bool Build(PhysicsWorld& physics);    // makes the constraint once both bodies are there
  void Release(PhysicsWorld& physics);  // takes it out and frees it
  void UpdateEnabled();                 // rests while both ends are kinematic
  bool Joins(const Rigidbody& body) const;

 private:
  float ClampLimit(float degrees, const char* field);
  std::unique_ptr<btConeTwistConstraint> _constraint;
  Ref<Rigidbody> _builtBody;  // the ends the constraint was made with
  Ref<Rigidbody> _builtConnected;
  bool _registered = false;
};

}  // namespace engine
