// The ragdoll: capsules joined by cone-twist joints ride along kinematic,
// are released dynamic, fall onto the ground as one body and come to rest.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_scene.h"

namespace {

using engine::World;
using namespace physics_test;

TEST(Ragdoll, ACapsuleRagdollSwitchedToDynamicFallsOntoTheGroundAndComesToRest) {
  World world;
  Ground(world);
  // The driver sits 1 m up on a kinematic seat that carries it along +z.
  engine::GameObject& seat = world.CreateGameObject("Seat");
  seat.AddComponent<engine::Rigidbody>().SetKinematic(true);
  const Ragdoll doll = BuildRagdoll(world, {0.0f, 1.0f, 0.0f}, &seat);
  for (int i = 1; i <= 20; ++i) {
    seat.transform().SetPosition({0.0f, 0.0f, 0.1f * i});
    Step(world);
  }
  // Riding kinematic, the bones kept their pose and did not fall.
  EXPECT_NEAR(doll.root->transform().position().y, 2.0f, 1.0e-4f);
  EXPECT_NEAR(doll.root->transform().position().z, 2.0f, 1.0e-4f);
  for (const engine::CharacterJoint* joint : doll.joints) EXPECT_TRUE(joint->isBuilt());

  // Release: off the seat, every bone dynamic, each carrying the seat's 5 m/s.
  doll.root->transform().SetParent(nullptr, true);
  doll.SetKinematic(false);
  for (const engine::Rigidbody* bone : doll.bones) EXPECT_NEAR(bone->velocity().z, 5.0f, 0.05f);

  // Where each joint's anchor sits on the parent bone, to check that the joints hold.
  std::vector<glm::vec3> onParent;
  for (const engine::CharacterJoint* joint : doll.joints)
    onParent.push_back(joint->connectedBody->transform().InverseTransformPoint(
        joint->transform().TransformPoint(joint->anchor)));

  Step(world, 600);                                      // twelve seconds
  EXPECT_GT(doll.root->transform().position().z, 2.5f);  // it flew on before landing
  for (const engine::Rigidbody* bone : doll.bones) {
    const float radius = bone->GetComponent<engine::CapsuleCollider>()->radius;
    EXPECT_GT(bone->transform().position().y, radius - 0.05f) << bone->name() << " sank into the ground";
    EXPECT_LT(bone->transform().position().y, 0.6f) << bone->name() << " is not lying down";
    EXPECT_TRUE(bone->IsSleeping()) << bone->name() << " is still moving";
  }
  for (std::size_t i = 0; i < doll.joints.size(); ++i) {
    const engine::CharacterJoint& joint = *doll.joints[i];
    const glm::vec3 a = joint.transform().TransformPoint(joint.anchor);
    const glm::vec3 b = joint.connectedBody->transform().TransformPoint(onParent[i]);
    EXPECT_LT(glm::distance(a, b), 0.08f)
        << joint.name() << " came apart";  // a light arm pressed under the body gives a little
  }
}

TEST(Ragdoll, AJointWhoseBoneLeftIsBuiltAgainWhenItComesBackAndHoldsOnceTheDollIsReleased) {
  World world;
  Ground(world);
  const Ragdoll doll = BuildRagdoll(world, {0.0f, 1.0f, 0.0f});
  Step(world);
  engine::Rigidbody& chest = *doll.bones[1];
  chest.SetEnabled(false);  // takes down the joints of the pelvis, the head and both arms to the chest
  Step(world, 5);
  int standing = 0;
  for (const engine::CharacterJoint* joint : doll.joints) standing += joint->isBuilt();
  EXPECT_EQ(standing, 6);  // the legs', and the forearms' to the upper arms
  chest.SetEnabled(true);
  Step(world);
  for (const engine::CharacterJoint* joint : doll.joints) EXPECT_TRUE(joint->isBuilt()) << joint->name();

  std::vector<glm::vec3> onParent;  // each anchor as its parent bone sees it
  for (const engine::CharacterJoint* joint : doll.joints)
    onParent.push_back(joint->connectedBody->transform().InverseTransformPoint(
        joint->transform().TransformPoint(joint->anchor)));
  doll.SetKinematic(false);
  Step(world, 120);  // it falls a metre onto the ground
  for (std::size_t i = 0; i < doll.joints.size(); ++i) {
    const engine::CharacterJoint& joint = *doll.joints[i];
    const glm::vec3 a = joint.transform().TransformPoint(joint.anchor);
    const glm::vec3 b = joint.connectedBody->transform().TransformPoint(onParent[i]);
    EXPECT_LT(glm::distance(a, b), 0.08f) << joint.name() << " came apart";
  }
}

TEST(Ragdoll, KinematicBonesDoNotCollideWithTheirKinematicCar) {
  World world;
  engine::GameObject& car = Box(world, "Car", {0.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 4.0f});
  car.GetComponent<engine::Rigidbody>()->SetKinematic(true);
  auto& ears = car.AddComponent<Recorder>();
  const Ragdoll doll = BuildRagdoll(world, {0.0f, 1.0f, 0.0f}, &car);  // legs sunk in the car
  Step(world, 10);
  EXPECT_TRUE(ears.heard.empty());
  EXPECT_NEAR(doll.root->transform().position().y, 2.0f, 1.0e-4f);
}

}  // namespace
