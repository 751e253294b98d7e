// The physics world: bodies fall under gravity onto static geometry, contacts
// reach both objects once, static colliders follow their Transform, ray casts,
// and the same inputs giving the same results.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_scene.h"

namespace {

using engine::World;
using namespace physics_test;

TEST(PhysicsWorld, ABoxDropsOntoTheGroundTellsBothSidesAndFallsAsleep) {
  World world;
  // A static ground (a collider with no body) and a 1 m box 3 m above it.
  engine::GameObject& ground = Ground(world);
  engine::GameObject& box = Box(world, "Box", {0.0f, 3.0f, 0.0f});
  auto& body = *box.GetComponent<engine::Rigidbody>();
  auto& boxEars = box.AddComponent<Recorder>();
  auto& groundEars = ground.AddComponent<Recorder>();

  // One second of fixed steps: the box lands and its Transform follows the body.
  Step(world, 50);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(boxEars.Count("CollisionEnter"), 1);
  EXPECT_EQ(groundEars.Count("CollisionEnter"), 1);

  // The box hears about the ground: no body there, the ground's tag, and the impact speed.
  ASSERT_EQ(boxEars.collisions.size(), 1u);
  const engine::Collision& hit = boxEars.collisions[0];
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_TRUE(hit.gameObject().CompareTag("Ground"));
  EXPECT_GT(hit.relativeVelocity.y, 5.0f);  // the ground rushes up at it at about 7 m/s
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_GT(hit.contacts[0].normal.y, 0.9f);  // out of the ground, toward the box
  EXPECT_EQ(groundEars.collisions[0].rigidbody, &body);

  // At rest it goes to sleep after a while, and stays in contact without another enter.
  Step(world, 200);
  EXPECT_TRUE(body.IsSleeping());
  EXPECT_EQ(boxEars.Count("CollisionEnter"), 1);
  EXPECT_EQ(boxEars.Count("CollisionExit"), 0);
}

TEST(PhysicsWorld, NewGravityWakesSleepingBodies) {
  World world;
  Ground(world);
  engine::GameObject& box = Box(world, "Box", {0.0f, 3.0f, 0.0f});
  auto& body = *box.GetComponent<engine::Rigidbody>();
  Step(world, 250);
  ASSERT_TRUE(body.IsSleeping());
  engine::PhysicsOf(world).SetGravity({0.0f, 9.81f, 0.0f});  // upward: the box must leave the ground
  Step(world, 50);
  EXPECT_FALSE(body.IsSleeping());
  EXPECT_GT(box.transform().position().y, 2.0f);
}

TEST(PhysicsWorld, TheSameInputsGiveTheSameResults) {
  auto run = [] {
    World world;
    Ground(world);
    for (int i = 0; i < 6; ++i) {
      engine::GameObject& box = Box(world, "Box" + std::to_string(i), {0.3f * i, 1.0f + 1.1f * i, 0.1f * i});
      box.transform().SetEulerAngles({10.0f * i, 5.0f * i, 0.0f});
    }
    Step(world, 120);
    std::vector<float> poses;
    for (auto* body : world.FindAll<engine::Rigidbody>()) {
      const glm::vec3 p = body->position();
      const glm::quat r = body->rotation();
      poses.insert(poses.end(), {p.x, p.y, p.z, r.w, r.x, r.y, r.z});
    }
    return poses;
  };
  const std::vector<float> first = run();
  EXPECT_EQ(first, run());  // bit for bit
}

TEST(PhysicsWorld, AStaticColliderMovedByItsTransformMovesInPhysics) {
  World world;
  engine::GameObject& ground = Ground(world);
  engine::GameObject& box = Box(world, "Box", {0.0f, 0.5f, 0.0f});
  Step(world, 10);
  // The ground drops 2 m by its Transform: the box falls with it instead of floating.
  ground.transform().SetPosition({0.0f, -2.5f, 0.0f});
  Step(world, 60);
  EXPECT_NEAR(box.transform().position().y, -1.5f, 0.05f);
}

TEST(PhysicsWorld, ADynamicBodyPutSomewhereByItsTransformStaysThere) {
  World world;
  Ground(world);
  engine::GameObject& box = Box(world, "Box", {0.0f, 0.5f, 0.0f});
  Step(world, 100);
  box.transform().SetPosition({5.0f, 0.5f, 0.0f});
  Step(world, 5);
  EXPECT_NEAR(box.transform().position().x, 5.0f, 1.0e-3f);
  EXPECT_NEAR(box.GetComponent<engine::Rigidbody>()->position().x, 5.0f, 1.0e-3f);
}

// A collision callback that destroys the other object: the rest of the step's events must still arrive
// safely.
class Crusher final : public engine::Component {
 public:
  int hits = 0;
  void OnCollisionEnter(const engine::Collision& c) override {
    ++hits;
    if (c.rigidbody) world().Destroy(c.gameObject());
  }
};

TEST(PhysicsWorld, ACallbackMayDestroyTheObjectItTouched) {
  World world;
  engine::GameObject& ground = Ground(world);
  auto& crusher = ground.AddComponent<Crusher>();
  for (int i = 0; i < 3; ++i) Box(world, "Box" + std::to_string(i), {2.0f * i, 1.0f, 0.0f});
  Step(world, 60);
  EXPECT_EQ(crusher.hits, 3);
  EXPECT_TRUE(world.FindAll<engine::Rigidbody>().empty());
  Step(world, 10);  // the freed bodies are gone from the simulation too
  EXPECT_EQ(crusher.hits, 3);
}

TEST(PhysicsWorld, ARayFindsTheClosestSolidColliderAndPassesThroughTriggers) {
  World world;
  Ground(world);
  engine::GameObject& zone = Box(world, "Zone", {0.0f, 3.0f, 0.0f}, glm::vec3(2.0f), false);
  zone.GetComponent<engine::BoxCollider>()->isTrigger = true;
  zone.GetComponent<engine::BoxCollider>()->Refresh();
  engine::GameObject& crate = Box(world, "Crate", {0.0f, 1.0f, 0.0f});
  crate.GetComponent<engine::Rigidbody>()->SetKinematic(true);
  Step(world, 1);

  engine::PhysicsWorld& physics = engine::PhysicsOf(world);
  engine::RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, &hit));
  EXPECT_EQ(&hit.collider->gameObject(), &crate);
  EXPECT_EQ(hit.rigidbody, crate.GetComponent<engine::Rigidbody>());
  EXPECT_NEAR(hit.distance, 8.5f, 1.0e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1.0e-4f);

  // Skipping the crate's own body finds the ground under it.
  ASSERT_TRUE(physics.Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, &hit,
                              crate.GetComponent<engine::Rigidbody>()));
  EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_FALSE(physics.Raycast({0.0f, 10.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 20.0f));
}

}  // namespace
