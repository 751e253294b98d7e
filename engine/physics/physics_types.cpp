/*
 * Ties the concrete physics components to their names in the type registry; Collider, being
 * abstract, is left out.
 */
#include "engine/physics/physics_types.h"

#include "engine/core/type_registry.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

void RegisterPhysicsTypes() {
  TypeRegistry& types = Types();
  // The quoted name is separate from the C++ type: renaming a class leaves it as it was.
  types.RegisterComponent<Rigidbody>("Rigidbody");
  types.RegisterComponent<BoxCollider>("BoxCollider");
  types.RegisterComponent<SphereCollider>("SphereCollider");
  types.RegisterComponent<CapsuleCollider>("CapsuleCollider");
  types.RegisterComponent<CharacterJoint>("CharacterJoint");
  types.RegisterComponent<WheelCollider>("WheelCollider");
}

}  // namespace engine
