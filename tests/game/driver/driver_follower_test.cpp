// The follower: level with the riding and flying driver after each frame, with
// the loose ragdoll's spine in each physics step, still outside a game and once
// the run is finished.
#include <gtest/gtest.h>

#include "driver_scene.h"
#include "game/driver/driver_follower.h"

namespace {

using driver_test::DriverScene;

TEST(DriverFollower, KeepsLevelWithTheDriverAlongTheStripAndStopsWhenTheRunIsOver) {
  DriverScene scene;
  engine::GameObject& sign = scene.world.CreateGameObject("Sign");
  sign.transform().SetPosition({3.0f, 2.0f, -5.0f});
  sign.AddComponent<game::DriverFollower>();
  game::DriverController& driver = scene.Driver();
  const auto sideAndHeightKept = [&] {
    EXPECT_EQ(sign.transform().position().x, 3.0f);
    EXPECT_EQ(sign.transform().position().y, 2.0f);
  };

  scene.Frames(5);
  EXPECT_EQ(sign.transform().position().z, -5.0f) << "no game, no following";

  scene.StartRace();
  scene.Crash();
  for (int i = 0; i < 60; ++i) {
    scene.Frame();
    ASSERT_EQ(sign.transform().position().z, driver.transform().position().z) << "flight frame " << i;
  }
  sideAndHeightKept();

  ASSERT_GT(scene.FramesUntil([&] { return driver.ragdollActive(); }, 1000), 0);
  for (int i = 0; i < 30; ++i) {
    // It follows in the physics step, before the step moves the spine: where the spine was a step ago.
    const float spineZ = driver.Body()->transform().position().z;
    scene.Frame();
    ASSERT_EQ(sign.transform().position().z, spineZ) << "ragdoll frame " << i;
  }
  sideAndHeightKept();

  ASSERT_GT(
      scene.FramesUntil([&] { return scene.manager->ActiveStage() == game::RaceStage::Finished; }, 1500), 0);
  const float finishedAt = sign.transform().position().z;
  for (const auto& bone : driver.bones()) bone->SetVelocity({0.0f, 0.0f, 8.0f});
  scene.Frames(20);
  EXPECT_EQ(sign.transform().position().z, finishedAt);
}

}  // namespace
