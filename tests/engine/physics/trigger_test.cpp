// Trigger volumes: enter, stay and exit reach both objects exactly once per
// step; a bounding-box overlap alone is not an entry; static shapes never
// report to each other.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_scene.h"

namespace {

using engine::World;
using namespace physics_test;

engine::GameObject& Zone(World& world, glm::vec3 position, glm::vec3 size) {
  engine::GameObject& zone = world.CreateGameObject("Zone");
  zone.transform().SetPosition(position);
  auto& box = zone.AddComponent<engine::BoxCollider>();
  box.size = size;
  box.isTrigger = true;
  box.Refresh();
  return zone;
}

TEST(Trigger, AKinematicBoxEntersAndLeavesExactlyOnceEach) {
  World world;
  engine::GameObject& zone = Zone(world, {0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 2.0f});
  auto& zoneEars = zone.AddComponent<Recorder>();
  engine::GameObject& car = Box(world, "Car", {0.0f, 0.0f, 0.0f});
  auto& body = *car.GetComponent<engine::Rigidbody>();
  body.SetKinematic(true);
  auto& carEars = car.AddComponent<Recorder>();

  // Drive it through the zone along +z at 5 m/s, and well past it.
  for (int i = 1; i <= 100; ++i) {
    body.MovePosition({0.0f, 0.0f, 0.1f * i});
    Step(world);
  }
  EXPECT_NEAR(car.transform().position().z, 10.0f, 1.0e-4f);
  for (const Recorder* ears : {&zoneEars, &carEars}) {
    EXPECT_EQ(ears->Count("TriggerEnter"), 1);
    EXPECT_EQ(ears->Count("TriggerExit"), 1);
    EXPECT_EQ(ears->Count("CollisionEnter"), 0);
    // Inside for about (2 m zone + 1 m box) / 0.1 m per step, every step heard once.
    EXPECT_NEAR(ears->Count("TriggerStay"), 29, 2);
  }
  EXPECT_EQ(zoneEars.heard.front().what, "TriggerEnter");
  EXPECT_EQ(zoneEars.heard.front().other, "Car");
  EXPECT_EQ(zoneEars.heard.back().what, "TriggerExit");
  EXPECT_EQ(carEars.heard.front().other, "Zone");
}

TEST(Trigger, TouchingOnlyTheBoundingBoxIsNotAnEntry) {
  World world;
  engine::GameObject& zone = world.CreateGameObject("Zone");
  auto& sphere = zone.AddComponent<engine::SphereCollider>();
  sphere.radius = 1.0f;
  sphere.isTrigger = true;
  sphere.Refresh();
  auto& ears = zone.AddComponent<Recorder>();
  // A small box in the sphere's bounding-box corner, outside the sphere itself.
  engine::GameObject& pebble = Box(world, "Pebble", {0.85f, 0.85f, 0.85f}, glm::vec3(0.2f));
  pebble.GetComponent<engine::Rigidbody>()->SetKinematic(true);
  Step(world, 5);
  EXPECT_TRUE(ears.heard.empty());
  pebble.GetComponent<engine::Rigidbody>()->MovePosition({0.3f, 0.3f, 0.3f});
  Step(world, 2);
  EXPECT_EQ(ears.Count("TriggerEnter"), 1);
}

TEST(Trigger, StaticShapesDoNotReportToEachOther) {
  World world;
  Ground(world);
  engine::GameObject& zone = Zone(world, {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});  // half sunk in the ground
  auto& ears = zone.AddComponent<Recorder>();
  Step(world, 5);
  EXPECT_TRUE(ears.heard.empty());
}

TEST(Trigger, ADynamicBodyFallingThroughAZoneIsHeardAndTheZoneDoesNotStopIt) {
  World world;
  Ground(world);
  engine::GameObject& zone = Zone(world, {0.0f, 3.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
  auto& ears = zone.AddComponent<Recorder>();
  engine::GameObject& ball = world.CreateGameObject("Ball");
  {
    Batch batch(world);
    ball.transform().SetPosition({0.0f, 6.0f, 0.0f});
    ball.AddComponent<engine::SphereCollider>().radius = 0.25f;
    ball.AddComponent<engine::Rigidbody>();
  }
  Step(world, 100);
  EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);
  EXPECT_EQ(ears.Count("TriggerEnter"), 1);
  EXPECT_EQ(ears.Count("TriggerExit"), 1);
}

}  // namespace
