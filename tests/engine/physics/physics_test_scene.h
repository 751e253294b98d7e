#pragma once
// Small builders shared by the physics tests and the physics benchmark: a
// ground, boxes, an 11-capsule ragdoll, and a component that records every
// physics callback it hears.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace physics_test {

// One fixed step per frame.
inline void Step(engine::World& world, int steps = 1) {
  for (int i = 0; i < steps; ++i) world.Frame(world.time.fixedDeltaTime);
}

// Builds like content does: fields are set before any component is enabled.
struct Batch {
  explicit Batch(engine::World& w) : world(w) { world.BeginBatch(); }
  ~Batch() { world.EndBatch(); }
  engine::World& world;
};

// A static 40 m x 1 m x 40 m slab whose top is at y = 0.
inline engine::GameObject& Ground(engine::World& world) {
  Batch batch(world);
  engine::GameObject& go = world.CreateGameObject("Ground");
  go.SetTag("Ground");
  go.transform().SetPosition({0.0f, -0.5f, 0.0f});
  go.AddComponent<engine::BoxCollider>().size = {40.0f, 1.0f, 40.0f};
  return go;
}

// A box of `size` at `position`; with a Rigidbody unless `body` is false.
inline engine::GameObject& Box(engine::World& world, std::string name, glm::vec3 position,
                               glm::vec3 size = glm::vec3(1.0f), bool body = true) {
  Batch batch(world);
  engine::GameObject& go = world.CreateGameObject(std::move(name));
  go.transform().SetPosition(position);
  go.AddComponent<engine::BoxCollider>().size = size;
  if (body) go.AddComponent<engine::Rigidbody>();
  return go;
}

struct Heard {
  std::string what;   // "TriggerEnter", "CollisionExit"...
  std::string other;  // the other collider's object
};

class Recorder final : public engine::Component {
 public:
  std::vector<Heard> heard;
  std::vector<engine::Collision> collisions;  // every OnCollisionEnter, copied
  int Count(const std::string& what) const {
    int n = 0;
    for (const Heard& h : heard) n += h.what == what;
    return n;
  }
  void OnTriggerEnter(engine::Collider& c) override {
    heard.push_back({"TriggerEnter", c.gameObject().name()});
  }
  void OnTriggerStay(engine::Collider& c) override {
    heard.push_back({"TriggerStay", c.gameObject().name()});
  }
  void OnTriggerExit(engine::Collider& c) override {
    heard.push_back({"TriggerExit", c.gameObject().name()});
  }
  void OnCollisionEnter(const engine::Collision& c) override {
    heard.push_back({"CollisionEnter", c.gameObject().name()});
    collisions.push_back(c);
  }
  void OnCollisionExit(const engine::Collision& c) override {
    heard.push_back({"CollisionExit", c.gameObject().name()});
  }
};

// A driver of 11 capsules joined by 10 cone-twist joints, standing with its
// feet at `feet` (bones are children of each other, the pelvis of `parent`).
struct Ragdoll {
  engine::GameObject* root = nullptr;  // the pelvis
  std::vector<engine::Rigidbody*> bones;
  std::vector<engine::CharacterJoint*> joints;
  void SetKinematic(bool kinematic) const {
    for (engine::Rigidbody* bone : bones) bone->SetKinematic(kinematic);
  }
};

inline Ragdoll BuildRagdoll(engine::World& world, glm::vec3 feet, engine::GameObject* parent = nullptr,
                            bool kinematic = true) {
  struct Bone {
    const char* name;
    int parent;        // index in this table, -1 for the pelvis
    glm::vec3 centre;  // m, above the feet
    float height;      // m, end to end
    float radius;      // m
    float mass;        // kg
  };
  static constexpr Bone kBones[] = {
      {"Pelvis", -1, {0.0f, 1.0f, 0.0f}, 0.4f, 0.15f, 12.0f},
      {"Chest", 0, {0.0f, 1.46f, 0.0f}, 0.5f, 0.15f, 15.0f},
      {"Head", 1, {0.0f, 1.86f, 0.0f}, 0.26f, 0.12f, 5.0f},
      {"UpperArmL", 1, {-0.27f, 1.5f, 0.0f}, 0.35f, 0.06f, 2.5f},
      {"ForearmL", 3, {-0.27f, 1.14f, 0.0f}, 0.35f, 0.05f, 1.5f},
      {"UpperArmR", 1, {0.27f, 1.5f, 0.0f}, 0.35f, 0.06f, 2.5f},
      {"ForearmR", 5, {0.27f, 1.14f, 0.0f}, 0.35f, 0.05f, 1.5f},
      {"ThighL", 0, {-0.1f, 0.6f, 0.0f}, 0.45f, 0.08f, 8.0f},
      {"ShinL", 7, {-0.1f, 0.2f, 0.0f}, 0.4f, 0.06f, 4.0f},
      {"ThighR", 0, {0.1f, 0.6f, 0.0f}, 0.45f, 0.08f, 8.0f},
      {"ShinR", 9, {0.1f, 0.2f, 0.0f}, 0.4f, 0.06f, 4.0f},
  };
  Ragdoll doll;
  std::vector<engine::GameObject*> objects;
  Batch batch(world);
  for (const Bone& bone : kBones) {
    engine::GameObject* up = bone.parent < 0 ? parent : objects[static_cast<std::size_t>(bone.parent)];
    engine::GameObject& go = world.CreateGameObject(bone.name, up);
    go.transform().SetPosition(feet + bone.centre);
    auto& capsule = go.AddComponent<engine::CapsuleCollider>();
    capsule.radius = bone.radius;
    capsule.height = bone.height;
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetKinematic(kinematic);
    body.SetMass(bone.mass);
    if (bone.parent >= 0) {
      // Legs and arms hang from their top end, the chest and head sit on their bottom end.
      const bool hangs = bone.centre.y < kBones[bone.parent].centre.y;
      auto& joint = go.AddComponent<engine::CharacterJoint>();
      joint.connectedBody = objects[static_cast<std::size_t>(bone.parent)]->GetComponent<engine::Rigidbody>();
      joint.anchor = {0.0f, (hangs ? 0.5f : -0.5f) * bone.height, 0.0f};
      joint.twistLimit = 15.0f;
      doll.joints.push_back(&joint);
    }
    objects.push_back(&go);
    doll.bones.push_back(&body);
  }
  doll.root = objects.front();
  return doll;
}

}  // namespace physics_test
