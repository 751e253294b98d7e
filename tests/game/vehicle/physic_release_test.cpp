// Bodies that switch from kinematic to dynamic: a wall's debris, held until
// the wall breaks and removed once no camera sees it, and the ragdoll helper that
// collapses a ragdoll and stands it up again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/primitives.h"
#include "game/vehicle/gear_box.h"
#include "game/vehicle/physic_release.h"
#include "game/vehicle/ragdoll_killer.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/wall.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace {

using physics_test::Batch;
using physics_test::Step;

// A ground, a car standing at z = 0, a camera at z = 0 looking along the strip and a wall at
// z = 10 whose debris is held in the air, so that only the hold keeps it up: by default a column
// of three bricks on the wall's centre line, else one brick at each of `pieceXs`.
struct DebrisScene {
  engine::World world;
  engine::GameObject* car = nullptr;
  game::Wall* wall = nullptr;
  game::PhysicRelease* debris = nullptr;
  std::vector<engine::GameObject*> bricks;
  std::vector<float> hangingHeights;  // m, world y of each brick before the release

  engine::GameObject* camera = nullptr;

  explicit DebrisScene(std::vector<float> pieceXs = {0.0f, 0.0f, 0.0f}) {
    world.log.SetEcho(false);
    physics_test::Ground(world);
    {
      Batch batch(world);
      car = &world.CreateGameObject("Car");
      car->AddComponent<game::GearBox>();
      car->AddComponent<game::VehicleController>();
      camera = &world.CreateGameObject("Camera");
      camera->transform().SetPosition({0.0f, 3.0f, 0.0f});
      camera->AddComponent<engine::Camera>();
      engine::GameObject& root = world.CreateGameObject("Wall");
      root.transform().SetPosition({0.0f, 0.0f, 10.0f});
      wall = &root.AddComponent<game::Wall>();
      debris = &root.AddComponent<game::PhysicRelease>();
      for (std::size_t i = 0; i < pieceXs.size(); ++i) {
        engine::GameObject& brick = world.CreateGameObject("Brick" + std::to_string(i), &root);
        hangingHeights.push_back(2.0f + 0.6f * static_cast<float>(i));
        brick.transform().SetLocalPosition({pieceXs[i], hangingHeights.back(), 0.25f});
        brick.AddComponent<engine::BoxCollider>().size = {1.2f, 0.59f, 0.5f};
        brick.AddComponent<engine::MeshRenderer>();
        debris->_bodies.push_back(&brick.AddComponent<engine::Rigidbody>());
        bricks.push_back(&brick);
      }
    }
    Step(world);
  }

  int bricksLeft() const {
    int n = 0;
    for (const auto& piece : debris->_bodies) n += piece ? 1 : 0;
    return n;
  }
};

TEST(PhysicRelease, WalkthroughTheDebrisHangsFallsWhenTheWallBreaksAndGoesOnceNoCameraSeesIt) {
  DebrisScene scene;
  // Held kinematic: after a second the bricks still hang in the air.
  Step(scene.world, 50);
  for (std::size_t i = 0; i < scene.bricks.size(); ++i)
    EXPECT_NEAR(scene.bricks[i]->transform().position().y, scene.hangingHeights[i], 1e-5f);

  // The wall breaks: its event frees the debris, which falls onto the ground (gently: it stays in view).
  scene.debris->burstVelocity = {0.2f, 0.2f};
  scene.wall->BreakWall();
  EXPECT_TRUE(scene.debris->IsReleased());
  Step(scene.world, 100);
  for (std::size_t i = 0; i < scene.bricks.size(); ++i)
    EXPECT_LT(scene.bricks[i]->transform().position().y, scene.hangingHeights[i] - 1.0f)
        << scene.bricks[i]->name();
  EXPECT_EQ(scene.bricksLeft(), 3) << "still in sight of the camera";

  // The camera drives past: behind it the pieces are out of the picture and go; the wall stays.
  scene.camera->transform().SetPosition({0.0f, 3.0f, 40.0f});
  Step(scene.world, 2);
  EXPECT_EQ(scene.bricksLeft(), 0);
  EXPECT_TRUE(scene.world.Find("Wall") != nullptr);
}

TEST(PhysicRelease, HeldPiecesStayOutOfSightAndOnlyFreedOnesAreRemoved) {
  DebrisScene scene;
  scene.camera->transform().SetPosition({0.0f, 3.0f, 40.0f});
  Step(scene.world, 5);
  EXPECT_EQ(scene.bricksLeft(), 3) << "a wall nobody looks at keeps its bricks";
  scene.debris->burstVelocity = {0.2f, 0.2f};
  scene.debris->Release();
  scene.camera->transform().SetPosition({0.0f, 3.0f, 0.0f});
  Step(scene.world, 5);
  EXPECT_EQ(scene.bricksLeft(), 3) << "back in view";
  scene.camera->SetActive(false);
  Step(scene.world, 2);
  EXPECT_EQ(scene.bricksLeft(), 0) << "with the last camera off nothing sees them";
}

TEST(PhysicRelease, BurstsThePiecesSidewaysAndUpAndThoseOnTheCentreLineToAlternateSides) {
  DebrisScene scene({-2.0f, 0.0f, 0.0f, 2.0f, 0.0f});
  scene.debris->burstVelocity = {4.0f, 2.0f};
  scene.wall->BreakWall();  // broken by a call: nothing passes, so nothing flies ahead
  std::vector<glm::vec3> velocities;
  for (const auto& piece : scene.debris->_bodies) velocities.push_back(piece->velocity());
  EXPECT_EQ(velocities, (std::vector<glm::vec3>{{-4.0f, 2.0f, 0.0f},
                                                {-4.0f, 2.0f, 0.0f},
                                                {4.0f, 2.0f, 0.0f},
                                                {4.0f, 2.0f, 0.0f},
                                                {-4.0f, 2.0f, 0.0f}}));
}

// --- The ragdoll helper ----------------------------------------------------

struct RagdollScene {
  engine::World world;
  engine::GameObject* driver = nullptr;
  physics_test::Ragdoll doll;
  game::RagdollKiller* killer = nullptr;
  std::vector<glm::vec3> standingPositions;  // local, as built

  RagdollScene() {
    world.log.SetEcho(false);
    physics_test::Ground(world);
    driver = &world.CreateGameObject("Driver");
    doll = physics_test::BuildRagdoll(world, {0.0f, 0.0f, 0.0f}, driver, false);
    for (engine::Rigidbody* bone : doll.bones) standingPositions.push_back(bone->transform().localPosition());
    killer = &driver->AddComponent<game::RagdollKiller>();
  }
};

TEST(RagdollKiller, HoldsTheBonesUntilItDiesThenPushesEachAndLetsThemFall) {
  RagdollScene scene;
  Step(scene.world, 25);
  for (engine::Rigidbody* bone : scene.doll.bones) EXPECT_TRUE(bone->isKinematic());
  EXPECT_NEAR(scene.doll.root->transform().position().y, 1.0f, 1e-4f) << "a held ragdoll stands";

  scene.killer->forcePerBone = {0.0f, 3000.0f, 0.0f};  // N for one step: even the 15 kg chest rises
  scene.killer->Die();
  Step(scene.world);
  for (engine::Rigidbody* bone : scene.doll.bones) {
    EXPECT_FALSE(bone->isKinematic()) << bone->gameObject().name();
    EXPECT_GT(bone->velocity().y, 1.0f) << bone->gameObject().name();
  }
  Step(scene.world, 150);
  EXPECT_LT(scene.doll.root->transform().position().y, 0.5f) << "three seconds later it lies on the ground";
}

TEST(RagdollKiller, ReviveStopsTheBonesAndPutsEachBackWhereItStood) {
  RagdollScene scene;
  scene.killer->Die();
  Step(scene.world, 100);
  scene.killer->Revive();
  for (std::size_t i = 0; i < scene.doll.bones.size(); ++i) {
    engine::Rigidbody* bone = scene.doll.bones[i];
    SCOPED_TRACE(bone->gameObject().name());
    EXPECT_TRUE(bone->isKinematic());
    EXPECT_LT(glm::length(bone->transform().localPosition() - scene.standingPositions[i]), 1e-5f);
  }
  Step(scene.world, 25);
  for (engine::Rigidbody* bone : scene.doll.bones) EXPECT_LT(glm::length(bone->velocity()), 1e-4f);
  EXPECT_NEAR(scene.doll.root->transform().position().y, 1.0f, 1e-4f) << "it stands again and stays";
}

}  // namespace
