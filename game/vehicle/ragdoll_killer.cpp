/*
 * Switches a set of rigid bodies between a held pose and free fall, using the poses stored once at
 * wake-up.
 */
#include "game/vehicle/ragdoll_killer.h"

#include "engine/data/reflector.h"

namespace game {

void RagdollKiller::Reflect(engine::Reflector& r) {
  r.Field("forcePerBone", forcePerBone);
  r.Method("Die", &RagdollKiller::Die);
  r.Method("Revive", &RagdollKiller::Revive);
}

void RagdollKiller::Awake() {
  for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>(true)) {
    body->SetKinematic(true);
    // The pose is kept relative to the parent, so a revived ragdoll stands up wherever its parent
    // is by then.
    const engine::Transform& pose = body->transform();
    _bodies.push_back({body, pose.localPosition(), pose.localRotation()});
  }
}

void RagdollKiller::Die() {
  for (const Bone& bone : _bodies) {
    if (!bone.body) continue;
    bone.body->SetKinematic(false);
    bone.body->AddForce(forcePerBone, engine::ForceMode::Force);
  }
}

// Motion is cleared before the bones are held again, and the pose is restored last, when physics
// no longer drives them. Bones whose body is gone are skipped.
void RagdollKiller::Revive() {
  for (const Bone& bone : _bodies) {
    if (!bone.body) continue;
    bone.body->SetAngularVelocity(glm::vec3(0.0f));
    bone.body->SetVelocity(glm::vec3(0.0f));
    bone.body->SetKinematic(true);
    bone.body->transform().SetLocalPosition(bone.localPosition);
    bone.body->transform().SetLocalRotation(bone.localRotation);
  }
}

}  // namespace game
