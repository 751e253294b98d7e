// The driver template: eleven capsule bones under the pelvis, kinematic and
// tagged for the walls until the release, joined by cone-twist joints that
// hold a released ragdoll together until it lies at rest on the ground.
#include <gtest/gtest.h>

#include <string>

#include "driver_scene.h"
#include "engine/physics/character_joint.h"

namespace {

using driver_test::DriverScene;

TEST(DriverTemplate, IsACapsuleRagdollRootedAtThePelvisAndJoinedBoneToBone) {
  DriverScene scene;
  game::DriverController& driver = scene.Driver();
  EXPECT_EQ(scene.world.log.ErrorCount(), 0);
  ASSERT_NE(driver.Body(), nullptr);
  EXPECT_EQ(driver.Body()->name(), "Pelvis");
  ASSERT_GE(driver.bones().size(), 10u);
  for (const auto& bone : driver.bones()) {
    EXPECT_NE(bone->GetComponent<engine::CapsuleCollider>(), nullptr) << bone->name();
    EXPECT_TRUE(bone->isKinematic()) << bone->name();
    EXPECT_TRUE(bone->CompareTag("Player")) << bone->name() << ": walls act only on Player bodies";
    if (bone.get() == driver.Body()) continue;
    const auto* joint = bone->GetComponent<engine::CharacterJoint>();
    ASSERT_NE(joint, nullptr) << bone->name();
    const engine::Transform* parent = bone->transform().parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(joint->connectedBody.get(), parent->gameObject().GetComponent<engine::Rigidbody>())
        << bone->name() << " hangs from its parent bone";
  }
}

TEST(DriverTemplate, AReleasedRagdollLandsInOnePieceAndComesToRestLyingDown) {
  DriverScene scene;
  game::DriverController& driver = scene.Driver();
  scene.StartRace();
  ASSERT_GT(scene.FlyUntilReleased(), 0);

  // Where each joint's pivot sits on the parent bone, to see that the joints hold.
  std::vector<const engine::CharacterJoint*> joints;
  std::vector<glm::vec3> onParent;
  for (const auto& bone : driver.bones())
    if (const auto* joint = bone->GetComponent<engine::CharacterJoint>()) {
      joints.push_back(joint);
      onParent.push_back(joint->connectedBody->transform().InverseTransformPoint(
          joint->transform().TransformPoint(joint->anchor)));
    }

  const int rest = scene.FramesUntil([&] { return scene.driverLost > 0; }, 500);
  ASSERT_GT(rest, 0) << "still moving after ten seconds";
  for (const auto& bone : driver.bones()) {
    const float radius = bone->GetComponent<engine::CapsuleCollider>()->radius;
    EXPECT_GT(bone->transform().position().y, radius - 0.05f) << bone->name() << " sank into the ground";
    EXPECT_LT(bone->transform().position().y, 0.6f) << bone->name() << " is not lying down";
  }
  for (std::size_t i = 0; i < joints.size(); ++i) {
    const glm::vec3 a = joints[i]->transform().TransformPoint(joints[i]->anchor);
    const glm::vec3 b = joints[i]->connectedBody->transform().TransformPoint(onParent[i]);
    EXPECT_LT(glm::distance(a, b), 0.08f) << joints[i]->name() << " came apart";
  }
}

}  // namespace
