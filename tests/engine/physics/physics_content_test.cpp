// Physics in content: the sample scene loads through the registered names and
// runs without a logged error; the wheel collider drives a car box.
#include <gtest/gtest.h>

#include "engine/data/codecs.h"
#include "engine/data/content.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/wheel_collider.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace {

using engine::World;
using namespace physics_test;

TEST(PhysicsContent, TheFallSampleLoadsAndItsBoxLandsWithoutALoggedError) {
  // The scene file names its component types, so they have to be registered before LoadScene looks
  // them up.
  engine::RegisterPhysicsTypes();
  World world;
  engine::ContentOf(world).LoadScene("samples/physics_fall.scene.json");
  // 300 steps of 0.02 s are six seconds, enough for the crate to land and then lie still long
  // enough to fall asleep.
  Step(world, 300);
  EXPECT_EQ(world.log.ErrorCount(), 0);
  EXPECT_EQ(world.log.WarningCount(), 0);
  engine::GameObject* crate = world.Find("Crate");
  ASSERT_NE(crate, nullptr);
  const auto* body = crate->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->mass(), 20.0f);
  EXPECT_TRUE(body->IsSleeping());
  // Sleep alone would not prove a landing, so the height is checked as well.
  EXPECT_LT(crate->transform().position().y, 1.0f);
}

TEST(PhysicsContent, FieldsWrittenOutReadBackIntoAFreshComponent) {
  engine::RegisterPhysicsTypes();
  World world;
  engine::GameObject& go = world.CreateGameObject("Bone");
  auto& capsule = go.AddComponent<engine::CapsuleCollider>();
  capsule.direction = engine::CapsuleCollider::Direction::Z;
  capsule.height = 3.0f;
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.SetMass(7.0f);
  engine::RigidbodyConstraints frozen;
  frozen.freezeRotationY = true;
  body.SetConstraints(frozen);
  const engine::Json capsuleJson = engine::Content::WriteComponent(capsule);
  const engine::Json bodyJson = engine::Content::WriteComponent(body);
  EXPECT_EQ(capsuleJson["type"], "CapsuleCollider");
  EXPECT_EQ(capsuleJson["direction"], "Z");
  EXPECT_EQ(bodyJson["type"], "Rigidbody");
  EXPECT_FLOAT_EQ(bodyJson["mass"].get<float>(), 7.0f);
  EXPECT_TRUE(bodyJson["constraints"]["freezeRotationY"].get<bool>());
}

TEST(PhysicsContent, AWheelColliderWithMotorTorquePushesItsCarAlongForward) {
  World world;
  Ground(world);
  engine::GameObject& car = Box(world, "Car", {0.0f, 0.5f, 0.0f}, {1.8f, 1.0f, 4.0f});
  auto& body = *car.GetComponent<engine::Rigidbody>();
  body.SetMass(1000.0f);
  engine::RigidbodyConstraints upright;
  // With rotation frozen, drive and brake forces cannot pitch or roll the car, so the checks below
  // see only its travel.
  upright.freezeRotationX = upright.freezeRotationY = upright.freezeRotationZ = true;
  body.SetConstraints(upright);
  std::vector<engine::WheelCollider*> wheels;
  // The wheel centres sit at 0.5 - 0.2 = 0.3 m and the radius is 0.35 m, so the wheels reach the
  // ground from the start.
  for (const glm::vec3 at : {glm::vec3(-0.8f, -0.2f, 1.5f), glm::vec3(0.8f, -0.2f, 1.5f),
                             glm::vec3(-0.8f, -0.2f, -1.5f), glm::vec3(0.8f, -0.2f, -1.5f)}) {
    engine::GameObject& wheel = world.CreateGameObject("Wheel", &car);
    wheel.transform().SetLocalPosition(at);
    auto& w = wheel.AddComponent<engine::WheelCollider>();
    w.radius = 0.35f;
    w.motorTorque = 700.0f;  // 2000 N per wheel: 8 m/s² on a tonne, less friction
    // These pointers are used after more wheels are added, which relies on components keeping
    // their address.
    wheels.push_back(&w);
  }
  Step(world, 50);
  for (const engine::WheelCollider* w : wheels) EXPECT_TRUE(w->isGrounded());
  // 8 m/s² for one second would give 4 m and 8 m/s; the limits of 1 m and 2 m/s leave room for
  // friction.
  EXPECT_GT(car.transform().position().z, 1.0f);
  EXPECT_NEAR(car.transform().position().x, 0.0f, 0.01f);
  const float speed = body.velocity().z;
  EXPECT_GT(speed, 2.0f);

  // Off the throttle and on the brakes: it stops and does not roll back.
  for (engine::WheelCollider* w : wheels) {
    // The torques keep their value from step to step, so the motor has to be zeroed or it would
    // work against the brakes.
    w->motorTorque = 0.0f;
    w->brakeTorque = 3000.0f;
  }
  Step(world, 100);
  // The tolerance is two-sided, so rolling backwards fails as well as still moving on.
  EXPECT_NEAR(body.velocity().z, 0.0f, 0.05f);
}

}  // namespace
