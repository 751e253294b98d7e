// Rigidbody: force modes, kinematic moves, the kinematic/dynamic switch,
// frozen axes, colliders found on parents, sleeping, and clamped bad data.
#include <gtest/gtest.h>

#include <array>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/physics_types.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace {

using engine::ForceMode;
using engine::World;
using namespace physics_test;

TEST(Rigidbody, EachForceModeChangesTheVelocityByItsOwnRule) {
  struct Case {
    ForceMode mode;
    float expected;  // m/s after one 0.02 s step of 10 units along x on a 2 kg body
  };
  // The four results are 0.1, 0.2, 5 and 10 m/s. The mass is 2 kg because at 1 kg Force would
  // equal Acceleration and Impulse would equal VelocityChange, and a mix-up would go unnoticed.
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2.0f * 0.02f},
      {ForceMode::Acceleration, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2.0f},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    // A new world for each case, so that no speed carries over from the one before.
    World world;
    engine::GameObject& box = Box(world, "Box", {0.0f, 0.0f, 0.0f});
    auto& body = *box.GetComponent<engine::Rigidbody>();
    body.SetMass(2.0f);
    // Gravity would add about -0.2 m/s in the step and fail the check on y.
    body.SetUseGravity(false);
    body.AddForce({10.0f, 0.0f, 0.0f}, c.mode);
    Step(world);
    EXPECT_NEAR(body.velocity().x, c.expected, 1.0e-4f) << static_cast<int>(c.mode);
    EXPECT_NEAR(body.velocity().y, 0.0f, 1.0e-6f);
  }
}

TEST(Rigidbody, AKinematicBodyReachesItsMoveInTheNextStepAndIgnoresForces) {
  World world;
  engine::GameObject& box = Box(world, "Box", {0.0f, 2.0f, 0.0f});
  auto& body = *box.GetComponent<engine::Rigidbody>();
  body.SetKinematic(true);
  // If this push were taken, the box would rise 100 m/s * 0.02 s = 2 m in the step, far outside
  // the tolerance below.
  body.AddForce({0.0f, 100.0f, 0.0f}, ForceMode::VelocityChange);
  body.MovePosition({0.0f, 2.0f, 1.0f});
  body.MoveRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
  Step(world);
  EXPECT_NEAR(glm::distance(box.transform().position(), glm::vec3(0.0f, 2.0f, 1.0f)), 0.0f, 1.0e-5f);
  EXPECT_NEAR(glm::distance(body.position(), glm::vec3(0.0f, 2.0f, 1.0f)), 0.0f, 1.0e-5f);
  EXPECT_NEAR(body.velocity().z, 1.0f / 0.02f, 0.01f);  // the move's own speed
  Step(world, 20);                                      // no gravity, no drift
  EXPECT_NEAR(box.transform().position().y, 2.0f, 1.0e-5f);
  // Twenty idle steps do not put a kinematic body to sleep, even though its speed has dropped to
  // zero.
  EXPECT_FALSE(body.IsSleeping());
  EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 1.0e-4f) << "standing still, it has no speed";
  // The second move starts from rest, so a body that still counted as standing would show no speed
  // here. It is again 1 m in 0.02 s, or 50 m/s.
  body.MovePosition({0.0f, 2.0f, 2.0f});
  Step(world);
  EXPECT_NEAR(body.velocity().z, 1.0f / 0.02f, 0.01f) << "moved again after standing still";
}

// A kinematic body's velocities, bit for bit, are those Bullet's own step gives a twin body in a bare
// Bullet world moved through the same poses: through moves, stands (where the engine skips Bullet's
// recomputation) and a change of the step's length while standing.
TEST(Rigidbody, AKinematicBodyHasTheVelocitiesBulletsOwnStepGivesIt) {
  struct Move {
    glm::vec3 position;
    float turn;  // radians around (0.3, 1, 0.2)
    float dt;
  };
  // Rows that repeat the pose before them are stands. The step length changes during a stand at
  // steps 5, 8 and 12, counted from 0; step 6 turns without moving, and step 10 moves and turns
  // back at once.
  const Move moves[] = {
      {{0, 1, 0}, 0.0f, 0.02f},        {{0, 1, 0}, 0.0f, 0.02f},       {{0, 1, 0.5f}, 0.3f, 0.02f},
      {{0, 1, 0.5f}, 0.3f, 0.02f},     {{0, 1, 0.5f}, 0.3f, 0.02f},    {{0, 1, 0.5f}, 0.3f, 0.01f},
      {{0, 1, 0.5f}, 2.9f, 0.01f},     {{0, 1, 0.5f}, 2.9f, 0.01f},    {{0, 1, 0.5f}, 2.9f, 0.02f},
      {{0, 1, 0.5f}, 2.9f, 0.02f},     {{0, 1.2f, 0.9f}, 1.1f, 0.02f}, {{0, 1.2f, 0.9f}, 1.1f, 0.02f},
      {{0, 1.2f, 0.9f}, 1.1f, 0.005f}, {{0, 1.2f, 0.9f}, 1.1f, 0.005f}};
  World world;
  engine::GameObject& box = Box(world, "Box", {0.0f, 1.0f, 0.0f});
  auto& body = *box.GetComponent<engine::Rigidbody>();
  body.SetKinematic(true);
  engine::PhysicsWorld& physics = engine::PhysicsOf(world);

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld bare(&dispatcher, &broadphase, &solver, &config);
  // Bullet takes half extents, so this is the same 1 m cube that Box builds by default.
  btBoxShape shape(btVector3(0.5f, 0.5f, 0.5f));
  // The twin starts at the engine box's pose. Any difference would show up as a speed in the first
  // step.
  btDefaultMotionState motion(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, 1.0f, 0.0f)));
  btRigidBody twin(btRigidBody::btRigidBodyConstructionInfo(0.0f, &motion, &shape));
  // Zero mass alone would make the twin static. With this flag Bullet reads its pose from the
  // motion state on each step and derives the velocities from the change.
  twin.setCollisionFlags(twin.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  // Bullet skips the kinematic update for a sleeping body, so the twin must never fall asleep
  // during the stands.
  twin.forceActivationState(DISABLE_DEACTIVATION);
  bare.addRigidBody(&twin);

  // Compares x, y and z exactly, with no tolerance, and leaves out the unused fourth component of
  // btVector3.
  const auto bits = [](const btVector3& v) { return std::array<float, 3>{v.x(), v.y(), v.z()}; };
  int step = 0;
  for (const Move& m : moves) {
    const glm::quat turn = glm::angleAxis(m.turn, glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f)));
    body.MovePosition(m.position);
    body.MoveRotation(turn);
    // Steps the physics directly instead of through world.Frame, so that each row can choose its
    // own step length.
    physics.OnPhysicsStep(m.dt);
    const btRigidBody& ours = *body.bulletBody();
    btTransform pushed;  // the twin is moved to exactly the pose the engine gave its body
    ours.getMotionState()->getWorldTransform(pushed);
    motion.setWorldTransform(pushed);
    // With zero substeps allowed, Bullet takes a single step of exactly m.dt. Its fixed-step mode
    // could leave time over for the next call, and the velocities would no longer match.
    bare.stepSimulation(m.dt, 0, m.dt);
    EXPECT_EQ(bits(ours.getLinearVelocity()), bits(twin.getLinearVelocity())) << "step " << step;
    EXPECT_EQ(bits(ours.getAngularVelocity()), bits(twin.getAngularVelocity())) << "step " << step;
    EXPECT_EQ(bits(ours.getInterpolationAngularVelocity()), bits(twin.getInterpolationAngularVelocity()))
        << "step " << step;
    ++step;
  }
  // The twin, its shape and its motion state are declared after the world and so are destroyed
  // before it. The world must let go of the body first, or its destructor would reach a dead
  // object.
  bare.removeRigidBody(&twin);
}

TEST(Rigidbody, AKinematicBodyPushesADynamicOneOutOfItsWay) {
  World world;
  Ground(world);
  engine::GameObject& crate = Box(world, "Crate", {0.0f, 0.5f, 3.0f});
  engine::GameObject& car = Box(world, "Car", {0.0f, 0.6f, 0.0f});
  auto& body = *car.GetComponent<engine::Rigidbody>();
  body.SetKinematic(true);
  for (int i = 1; i <= 50; ++i) {
    // 0.2 m per step is 10 m/s. The car's front face meets the crate when the car is at z = 2, on
    // the tenth step, and the car ends at z = 10.
    body.MovePosition({0.0f, 0.6f, 0.2f * i});
    Step(world);
  }
  EXPECT_GT(crate.transform().position().z, 10.0f);
}

TEST(Rigidbody, ReleasedFromKinematicItKeepsItsSpeedAndLandsOnTheGround) {
  World world;
  Ground(world);
  engine::GameObject& box = Box(world, "Box", {0.0f, 2.0f, 0.0f});
  auto& body = *box.GetComponent<engine::Rigidbody>();
  body.SetKinematic(true);
  for (int i = 1; i <= 10; ++i) {
    body.MovePosition({0.0f, 2.0f, 0.1f * i});  // 5 m/s along +z
    Step(world);
  }
  // The switch must hand over the speed of the last moves. It is read before another step runs, so
  // it cannot come from the simulation.
  body.SetKinematic(false);
  EXPECT_NEAR(body.velocity().z, 5.0f, 0.01f);
  EXPECT_NEAR(box.transform().position().z, 1.0f, 1.0e-5f);
  Step(world, 200);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);  // on the ground, not through it
  // The 1.5 m drop takes about 0.55 s, which at 5 m/s carries the box well past its release point
  // at z = 1.
  EXPECT_GT(box.transform().position().z, 1.5f);
  // And back: kinematic again, it stays where it is put.
  body.SetKinematic(true);
  const glm::vec3 held = box.transform().position();
  Step(world, 20);
  EXPECT_NEAR(glm::distance(box.transform().position(), held), 0.0f, 1.0e-5f);
  const glm::vec3 next = held + glm::vec3(0.0f, 0.0f, 1.0f);
  // The body has been dynamic and then held still, so this shows that neither state keeps a later
  // move from getting through.
  body.MovePosition(next);
  Step(world);
  EXPECT_NEAR(glm::distance(body.position(), next), 0.0f, 1.0e-5f) << "its moves reach Bullet again";
}

TEST(Rigidbody, FrozenAxesNeitherMoveNorTurn) {
  World world;
  engine::GameObject& box = Box(world, "Box", {0.0f, 5.0f, 0.0f});
  auto& body = *box.GetComponent<engine::Rigidbody>();
  engine::RigidbodyConstraints frozen;
  frozen.freezePositionY = true;
  frozen.freezeRotationX = frozen.freezeRotationY = frozen.freezeRotationZ = true;
  body.SetConstraints(frozen);
  // The push lands off centre, so without the frozen rotations it would spin the box as well as
  // drive it along z, the axis left free.
  body.AddForceAtPosition({0.0f, 0.0f, 100.0f}, {0.5f, 0.5f, 0.0f}, ForceMode::Impulse);
  Step(world, 20);
  // Unfrozen, 0.4 s of gravity would have dropped the box by almost 0.8 m.
  EXPECT_NEAR(box.transform().position().y, 5.0f, 1.0e-5f);
  EXPECT_GT(box.transform().position().z, 1.0f);
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(box.transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f))), 1.0f,
              1.0e-6f);
}

TEST(Rigidbody, CollidersOnChildrenMoveWithTheBodyWhicheverIsEnabledFirst) {
  for (const bool bodyFirst : {true, false}) {
    World world;
    Ground(world);
    engine::GameObject& car = world.CreateGameObject("Car");
    car.transform().SetPosition({0.0f, 3.0f, 0.0f});
    engine::GameObject& hull = world.CreateGameObject("Hull", &car);
    hull.transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    if (bodyFirst) car.AddComponent<engine::Rigidbody>();
    auto& box = hull.AddComponent<engine::BoxCollider>();
    box.size = {2.0f, 0.5f, 4.0f};
    // There is no Batch here, so the collider was already enabled when its size changed and has to
    // be refreshed to take it up.
    box.Refresh();
    if (!bodyFirst) car.AddComponent<engine::Rigidbody>();
    // Either order must end with the hull's collider on the car's body, found on the parent.
    EXPECT_EQ(hull.GetComponent<engine::BoxCollider>()->attachedRigidbody(),
              car.GetComponent<engine::Rigidbody>());
    Step(world, 100);
    // The hull's bottom rests on the ground: the car's origin sits 1.25 m above it.
    EXPECT_NEAR(car.transform().position().y, 1.25f, 0.05f) << bodyFirst;
    // The child keeps its local offset of -1 m: 1.25 - 1 = 0.25 m, half the hull's height.
    EXPECT_NEAR(hull.transform().position().y, 0.25f, 0.05f);
  }
}

TEST(Rigidbody, ADisabledBodyLeavesItsCollidersBehindAsStaticGeometry) {
  World world;
  engine::GameObject& shelf = Box(world, "Shelf", {0.0f, 1.0f, 0.0f}, {4.0f, 0.2f, 4.0f});
  auto& shelfBody = *shelf.GetComponent<engine::Rigidbody>();
  // Without an enabled body the shelf's collider turns static, so gravity no longer moves it but
  // other bodies still land on it.
  shelfBody.SetEnabled(false);
  EXPECT_EQ(shelf.GetComponent<engine::BoxCollider>()->attachedRigidbody(), nullptr);
  engine::GameObject& box = Box(world, "Box", {0.0f, 3.0f, 0.0f});
  Step(world, 100);
  EXPECT_NEAR(shelf.transform().position().y, 1.0f, 1.0e-6f);
  // The shelf's top is at 1.0 + 0.1 = 1.1 m, and the box's centre rests half a metre above that.
  EXPECT_NEAR(box.transform().position().y, 1.6f, 0.05f);
}

TEST(Rigidbody, SleepsWhenToldAndWakesWhenPushed) {
  World world;
  engine::GameObject& box = Box(world, "Box", {0.0f, 5.0f, 0.0f});
  auto& body = *box.GetComponent<engine::Rigidbody>();
  body.Sleep();
  Step(world, 10);
  EXPECT_TRUE(body.IsSleeping());
  // Asleep in mid-air, the body is not pulled down by gravity.
  EXPECT_NEAR(box.transform().position().y, 5.0f, 1.0e-6f);
  // The push is purely along z, so the fall checked below can only come from gravity acting again.
  // The body wakes in the call itself, before any step.
  body.AddForce({0.0f, 0.0f, 1.0f}, ForceMode::Impulse);
  EXPECT_FALSE(body.IsSleeping());
  Step(world, 10);
  EXPECT_LT(box.transform().position().y, 5.0f);
}

TEST(Rigidbody, SizesAndMassesThatAreNotPositiveAreClampedWithOneLogLine) {
  struct Case {
    const char* name;
    void (*make)(engine::GameObject&);
  };
  const Case cases[] = {
      {"box size",
       [](engine::GameObject& go) {
         go.AddComponent<engine::BoxCollider>().size = {1.0f, 0.0f, 1.0f};
       }},
      {"sphere radius",
       [](engine::GameObject& go) { go.AddComponent<engine::SphereCollider>().radius = -1.0f; }},
      {"capsule radius",
       [](engine::GameObject& go) { go.AddComponent<engine::CapsuleCollider>().radius = 0.0f; }},
      {"zero scale",
       [](engine::GameObject& go) {
         // Scale and radius are both bad here, and still a single warning is expected.
         go.transform().SetLocalScale(glm::vec3(0.0f, 1.0f, 1.0f));
         go.AddComponent<engine::SphereCollider>().radius = 0.0f;
       }},
  };
  for (const Case& c : cases) {
    World world;
    world.log.SetEcho(false);
    engine::GameObject& go = world.CreateGameObject("Odd");
    {
      // The batch holds back enabling until the closing brace, so the body and collider are first
      // built with the bad value already in place.
      Batch batch(world);
      go.AddComponent<engine::Rigidbody>();
      c.make(go);
    }
    Step(world, 5);
    // The count is taken after five steps, so a warning repeated on each step would fail.
    EXPECT_EQ(world.log.WarningCount(), 1) << c.name;
    EXPECT_TRUE(world.log.Contains("Odd")) << c.name;
    EXPECT_EQ(world.log.ErrorCount(), 0);
  }
  World world;
  world.log.SetEcho(false);
  engine::GameObject& box = Box(world, "Feather", {0.0f, 0.0f, 0.0f});
  box.GetComponent<engine::Rigidbody>()->SetMass(-3.0f);
  // The clamp has to end above zero, because Bullet treats a body of zero mass as static and the
  // box would hang in the air.
  EXPECT_GT(box.GetComponent<engine::Rigidbody>()->mass(), 0.0f);
  Step(world, 5);
  EXPECT_EQ(world.log.WarningCount(), 1);
  EXPECT_LT(box.transform().position().y, 0.0f);  // still a sane body that falls
}

}  // namespace
