#pragma once
// Registers the physics components under their content names: Rigidbody,
// BoxCollider, SphereCollider, CapsuleCollider, CharacterJoint, WheelCollider.
namespace engine {
void RegisterPhysicsTypes();  // idempotent
}
