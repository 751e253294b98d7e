// Transform: world and local values through the hierarchy, and reparenting.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/world.h"

namespace {

// Builds small hierarchies and checks world values read through them, above all after an earlier
// read has let a transform keep one. World values are worked out from local ones down the parent
// chain, so a write anywhere above must make the next read start afresh. Writes in world space go
// the other way, through the parent's inverse. Later tests cover reparenting, sibling order and
// the Euler conversion. This comparison allows 1e-4 on each axis for the rounding that rotations
// bring.
bool Near(const glm::vec3& a, const glm::vec3& b) {
  return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST(Transform, WorldValuesComposeThroughTheParentChain) {
  engine::World world;
  auto& parent = world.CreateGameObject("parent");
  auto& child = world.CreateGameObject("child", &parent);
  parent.transform().SetLocalPosition({0, 0, 10});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale(glm::vec3(2.0f));
  child.transform().SetLocalPosition({0, 0, 1});
  // Scale comes first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), turns to
  // (2, 0, 0) and moves to (2, 0, 10).
  EXPECT_TRUE(Near(child.transform().position(), {2, 0, 10})) << "the parent's +z points along world +x";
  EXPECT_TRUE(Near(child.transform().forward(), {1, 0, 0}));
  child.transform().SetPosition({0, 4, 10});
  // The way back: (0, 4, 10) less the parent's position is (0, 4, 0), which the turn about y
  // leaves alone and the scale of 2 halves.
  EXPECT_TRUE(Near(child.transform().localPosition(), {0, 2, 0}));
  EXPECT_TRUE(
      Near(child.transform().InverseTransformPoint(child.transform().TransformPoint({1, 2, 3})), {1, 2, 3}));
}

// A chain three deep, and another root to move its middle under.
struct Chain {
  // The members are initialised in this order and each object needs the World, or a parent,
  // declared above it, so the order must not change.
  engine::World world;
  engine::GameObject& root = world.CreateGameObject("root");
  engine::GameObject& middle = world.CreateGameObject("middle", &root);
  engine::GameObject& leaf = world.CreateGameObject("leaf", &middle);
  engine::GameObject& other = world.CreateGameObject("other");
};

TEST(Transform, KeptWorldValuesFollowEveryChangeUpTheChain) {
  // Each change comes after the world values were read (and so kept): the
  // next read must see it, however far up it happened.
  Chain chain;
  // The names bind by position, in the order the members of Chain are declared.
  auto& [world, root, middle, leaf, other] = chain;
  engine::Transform& t = leaf.transform();
  t.SetLocalPosition({0, 0, 1});
  EXPECT_TRUE(Near(t.position(), {0, 0, 1}));

  root.transform().SetLocalPosition({5, 0, 0});
  EXPECT_TRUE(Near(t.position(), {5, 0, 1})) << "a grandparent moved";
  middle.transform().SetLocalEulerAngles({0, 90, 0});
  EXPECT_TRUE(Near(t.position(), {6, 0, 0})) << "the parent turned";
  EXPECT_TRUE(Near(t.forward(), {1, 0, 0}));
  root.transform().SetLocalScale(glm::vec3(3.0f));
  EXPECT_TRUE(Near(t.lossyScale(), glm::vec3(3.0f)));
  // The root's scale stretches what lies below it but not its own position: 5 + 3 * 1 = 8.
  EXPECT_TRUE(Near(t.position(), {8, 0, 0})) << "a grandparent grew";

  other.transform().SetLocalPosition({0, 10, 0});
  // With false, middle keeps its local pose, a quarter turn at the origin, and leaves the old
  // root's offset and scale behind. The leaf then stands at (0, 10, 0) + (1, 0, 0).
  middle.transform().SetParent(&other.transform(), false);
  EXPECT_TRUE(Near(t.position(), {1, 10, 0})) << "the parent moved under another root";
  EXPECT_TRUE(Near(t.lossyScale(), glm::vec3(1.0f)));
  other.transform().SetPosition({0, 20, 0});
  EXPECT_TRUE(Near(t.position(), {1, 20, 0})) << "the new root moved";
  EXPECT_TRUE(Near(glm::vec3(t.localToWorldMatrix()[3]), {1, 20, 0}));

  auto& tip = world.CreateGameObject("tip", &leaf);
  tip.transform().SetLocalPosition({0, 0, 2});
  // The leaf's +z still points along world +x, so the tip is 2 further on: 1 + 2 = 3.
  EXPECT_TRUE(Near(tip.transform().position(), {3, 20, 0}));
  t.SetPosition({0, 0, 0});  // as a body writes its pose back after a physics step
  EXPECT_TRUE(Near(t.position(), {0, 0, 0}));
  EXPECT_TRUE(Near(tip.transform().position(), {2, 0, 0})) << "what hangs below a body follows it";
}

TEST(Transform, AWorldPositionSetAfterAnyChangeUpTheChainLandsWhereAsked) {
  // The parent's inverse is kept between writes: each change above must drop it.
  Chain chain;
  // The same chain under other names: parent is the member middle and child is leaf.
  auto& [world, root, parent, child, other] = chain;
  other.transform().SetLocalPosition({0, -3, 7});
  // The changes pile up, each applied on top of those before it, so their order is part of the
  // test.
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"the grandparent moved",
       [&] {
         root.transform().SetLocalPosition({4, 0, 0});
       }},
      {"the parent turned",
       [&] {
         parent.transform().SetLocalEulerAngles({0, 90, 0});
       }},
      {"the grandparent grew", [&] { root.transform().SetLocalScale(glm::vec3(2.0f)); }},
      {"the parent moved to another root", [&] { parent.transform().SetParent(&other.transform(), false); }},
      {"the parent was placed in world space",
       [&] {
         parent.transform().SetPosition({1, 1, 1});
       }},
  };
  const glm::vec3 target{3, 5, -2};
  // A write before the first change gives the parent an inverse to keep. If it were still used
  // after the grandparent moved 4 along x, the child would land at x = 7 instead of 3.
  child.transform().SetPosition(target);
  for (const auto& [change, apply] : changes) {
    apply();
    child.transform().SetPosition(target);
    EXPECT_TRUE(Near(child.transform().position(), target)) << change;
  }
}

TEST(Transform, WritingAValueWithOtherBitsStoresItEvenWhenItComparesEqual) {
  // 0 and -0 compare equal but are different values to the maths below (atan2, a division).
  engine::World world;
  engine::Transform& t = world.CreateGameObject("t").transform();
  t.SetLocalPosition({0, 0, 0});
  EXPECT_FALSE(std::signbit(t.position().x));
  // The read above has made the transform keep a world position. A write skipped because 0 == -0
  // would leave both the local value and the kept one with the old sign.
  t.SetLocalPosition({-0.0f, 0, 0});
  EXPECT_TRUE(std::signbit(t.localPosition().x));
  EXPECT_TRUE(std::signbit(t.position().x)) << "the kept world position was dropped";
}

TEST(Transform, SetParentKeepsTheWorldPoseOrTheLocalOneAsAsked) {
  engine::World world;
  auto& a = world.CreateGameObject("a");
  auto& b = world.CreateGameObject("b");
  auto& item = world.CreateGameObject("item");
  a.transform().SetLocalPosition({5, 0, 0});
  item.transform().SetLocalPosition({1, 1, 1});
  item.transform().SetParent(&a.transform(), true);
  EXPECT_TRUE(Near(item.transform().position(), {1, 1, 1}));
  // Keeping the world pose rewrites the local one: (1, 1, 1) - (5, 0, 0).
  EXPECT_TRUE(Near(item.transform().localPosition(), {-4, 1, 1}));
  item.transform().SetParent(&b.transform(), false);
  // This time the local pose is kept, and since b is at the origin the world position now equals
  // it.
  EXPECT_TRUE(Near(item.transform().position(), {-4, 1, 1}));
  // Only a and b are roots while item hangs under one of them; detaching it below makes three.
  EXPECT_EQ(world.rootObjects().size(), 2u);
  item.transform().SetParent(nullptr);
  EXPECT_EQ(world.rootObjects().size(), 3u);
}

TEST(Transform, SetParentIntoItsOwnSubtreeIsRefused) {
  engine::World world;
  auto& a = world.CreateGameObject("a");
  auto& b = world.CreateGameObject("b", &a);
  // Accepting this would make a its own ancestor, and a walk up the parents would never end. The
  // refusal leaves both links as they were.
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST(Transform, SiblingIndexOrdersChildren) {
  engine::World world;
  auto& p = world.CreateGameObject("p");
  auto& x = world.CreateGameObject("x", &p);
  auto& y = world.CreateGameObject("y", &p);
  auto& z = world.CreateGameObject("z", &p);
  // Moving z to the front shifts the others back by one: x from 0 to 1, y from 1 to 2.
  z.transform().SetSiblingIndex(0);
  EXPECT_EQ(&p.transform().GetChild(0), &z.transform());
  EXPECT_EQ(x.transform().GetSiblingIndex(), 1);
  EXPECT_EQ(y.transform().GetSiblingIndex(), 2);
  EXPECT_EQ(p.transform().Find("y"), &y.transform());
}

TEST(Transform, EulerAnglesRoundTrip) {
  for (const glm::vec3 deg : {glm::vec3(10, 20, 30), glm::vec3(80, 200, 350), glm::vec3(0, 90, 0)}) {
    const glm::quat q = engine::QuatFromEulerDegrees(deg);
    const glm::quat back = engine::QuatFromEulerDegrees(engine::EulerDegreesFromQuat(q));
    // Rotations are compared rather than angles, since different angles can name the same
    // rotation, as 350 and -10 degrees do. The absolute value is needed because q and -q are also
    // the same rotation, with a dot product of -1.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << deg.x << "," << deg.y << "," << deg.z;
  }
}

}  // namespace
