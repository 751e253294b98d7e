// The template's small helpers: child search by tag, the opaque-material switch,
// random points and colours, angle clamping and remapping.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "game/core/utils.h"

namespace {

using engine::GameObject;
using engine::World;
using game::Utils;

// The helpers are called directly and checked on small cases built by hand, from object search and
// material state to random draws and arithmetic. Tagged builds the hierarchies, and the search
// tests rely on children being visited in the order they were created. The random helpers take
// their generator as an argument, so each test owns one with a fixed seed and gets the same draws
// on every run. Those tests check bounds on every draw and judge the spread over the whole loop.
GameObject& Tagged(World& world, const char* name, GameObject* parent, const char* tag) {
  GameObject& go = world.CreateGameObject(name, parent);
  go.SetTag(tag);
  return go;
}

// --- The Utils object --------------------------------------------------------

TEST(Utils, RequestCreatesOneMiscellaneousObjectAndReplacesItOnlyAfterItIsDestroyed) {
  World world;
  Utils& first = Utils::Request(world);
  EXPECT_EQ(first.name(), "tarvo_miscellaneous");
  EXPECT_EQ(first.transform().parent(), nullptr);
  EXPECT_EQ(&Utils::Request(world), &first);
  EXPECT_EQ(world.rootObjects().size(), 1u);

  world.Destroy(first.gameObject());
  // No frame runs between Destroy and this request, so the request comes while the first object is
  // on its way out. The root count is checked only after a frame, when the replacement must be the
  // sole root.
  Utils& second = Utils::Request(world);
  EXPECT_NE(&second, &first) << "one being destroyed is never handed out";
  EXPECT_FALSE(second.IsDestroying());
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(&Utils::Request(world), &second);
  EXPECT_EQ(world.rootObjects().size(), 1u);
}

// --- FindObjectInChildWithTag ------------------------------------------------

TEST(Utils, FindObjectInChildWithTagSearchesTheFirstChildsSubtreeBeforeTheSecondChild) {
  World world;
  // The parent carries the wanted tag too, so a search that tested its starting point would return
  // it. Second also matches and lies nearer than Grandchild, so a level-by-level search would fail
  // here as well.
  GameObject& parent = Tagged(world, "Parent", nullptr, "Target");
  GameObject& first = Tagged(world, "First", &parent, "Untagged");
  GameObject& grandchild = Tagged(world, "Grandchild", &first, "Target");
  Tagged(world, "Second", &parent, "Target");
  EXPECT_EQ(Utils::FindObjectInChildWithTag(parent.transform(), "Target"), &grandchild);
}

TEST(Utils, FindObjectInChildWithTagTestsAChildBeforeItsOwnChildren) {
  World world;
  GameObject& parent = world.CreateGameObject("Parent");
  GameObject& child = Tagged(world, "Child", &parent, "Target");
  Tagged(world, "Grandchild", &child, "Target");
  // Both objects match, so a search that went down to the children before testing the child itself
  // would return Grandchild.
  EXPECT_EQ(Utils::FindObjectInChildWithTag(parent.transform(), "Target"), &child);
}

TEST(Utils, FindObjectInChildWithTagSkipsTheParentAndGivesNothingWithoutAMatch) {
  World world;
  GameObject& parent = Tagged(world, "Parent", nullptr, "Target");
  GameObject& child = Tagged(world, "Child", &parent, "Other");
  Tagged(world, "Grandchild", &child, "Another");
  EXPECT_EQ(Utils::FindObjectInChildWithTag(parent.transform(), "Target"), nullptr);
  // The same rule one level down: the child's own tag does not count when the search starts from
  // it, and its only child is tagged Another.
  EXPECT_EQ(Utils::FindObjectInChildWithTag(child.transform(), "Other"), nullptr);
}

// --- ChangeMaterialToOpaque ----------------------------------------------------

TEST(Utils, ChangeMaterialToOpaqueSetsBlendDepthKeywordsAndQueueAndNothingElse) {
  engine::Material material;
  // The blend and depth values, the keywords and the queue all start out different from what is
  // expected below, so a setting the helper failed to write would show up.
  material.SetInt("_SrcBlend", static_cast<int>(engine::BlendFactor::SrcAlpha));
  material.SetInt("_DstBlend", static_cast<int>(engine::BlendFactor::OneMinusSrcAlpha));
  material.SetInt("_ZWrite", 0);
  for (const char* keyword : {"_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON", "_EMISSION"})
    material.EnableKeyword(keyword);
  material.renderQueue = 3000;
  const glm::vec4 tint(0.2f, 0.4f, 0.6f, 0.5f);
  material.SetColor(tint);

  Utils::ChangeMaterialToOpaque(material);

  // The -1 passed here matches none of the three expected values. A default of 0 would let a
  // missing _DstBlend pass as correct.
  EXPECT_EQ(material.GetInt("_SrcBlend", -1), 1);
  EXPECT_EQ(material.GetInt("_DstBlend", -1), 0);
  EXPECT_EQ(material.GetInt("_ZWrite", -1), 1);
  EXPECT_FALSE(material.IsKeywordEnabled("_ALPHATEST_ON"));
  EXPECT_FALSE(material.IsKeywordEnabled("_ALPHABLEND_ON"));
  EXPECT_FALSE(material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
  EXPECT_EQ(material.renderQueue, -1);
  EXPECT_TRUE(material.IsKeywordEnabled("_EMISSION")) << "other keywords are left alone";
  EXPECT_EQ(material.color(), tint) << "the colour, alpha included, is left alone";
}

TEST(Utils, ChangeMaterialToOpaqueWritesTheBlendPropertiesOnAFreshMaterial) {
  engine::Material material;
  Utils::ChangeMaterialToOpaque(material);
  for (const char* name : {"_SrcBlend", "_DstBlend", "_ZWrite"})
    EXPECT_TRUE(material.HasProperty(name)) << name;
  // The switch must not add a colour property to a material that never had one.
  EXPECT_FALSE(material.HasProperty("_Color"));
}

// --- TestPosition ----------------------------------------------------------------

TEST(Utils, TestPositionPlacesACubeNamedTestObjectAtTheWorldPosition) {
  World world;
  const glm::vec3 where(1.0f, -2.0f, 30.0f);
  GameObject& marker = Utils::TestPosition(world, where);
  EXPECT_EQ(marker.name(), "TestObject");
  EXPECT_EQ(marker.transform().parent(), nullptr);
  EXPECT_EQ(marker.transform().position(), where);
  const auto* renderer = marker.GetComponent<engine::MeshRenderer>();
  // The checks below dereference the renderer, so a missing one has to end the test here.
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->mesh, engine::PrimitiveType::Cube);
  EXPECT_NE(renderer->material, nullptr);
}

// --- Random values -----------------------------------------------------------------

constexpr int kDraws = 500;

TEST(Utils, RandomPointInBoundsStaysInsideAndDrawsEachAxisOnItsOwn) {
  engine::Random random(7);
  // Bounds takes a centre and a size: this box runs from 8 to 12 in x, -1 to 1 in y and -9 to -1
  // in z.
  const engine::Bounds box{{10.0f, 0.0f, -5.0f}, {4.0f, 2.0f, 8.0f}};
  bool axesDiffer = false;
  for (int i = 0; i < kDraws; ++i) {
    const glm::vec3 p = Utils::RandomPointInBounds(random, box);
    ASSERT_TRUE(box.Contains(p)) << p.x << ", " << p.y << ", " << p.z;
    // Dividing by the size puts the axes on one 0 to 1 scale. The point (11, 0, -3) gives (0.75,
    // 0.5, 0.75), and the gap of 0.25 between x and y counts as different. No side may be zero
    // here.
    const glm::vec3 fraction = (p - box.min()) / box.size;
    // One shared factor would put every point on the box's diagonal.
    if (std::abs(fraction.x - fraction.y) > 0.1f || std::abs(fraction.y - fraction.z) > 0.1f)
      axesDiffer = true;
  }
  EXPECT_TRUE(axesDiffer);
}

TEST(Utils, RandomPointInAFlatBoundsKeepsTheFlatAxisExactly) {
  engine::Random random(3);
  // With a height of 0, the lower and upper y are both 1.5, so the result may not depend on the
  // draw. The comparison is exact because even a small rounding error would lift points off the
  // plane.
  const engine::Bounds floor{{0.0f, 1.5f, 0.0f}, {6.0f, 0.0f, 6.0f}};
  for (int i = 0; i < kDraws; ++i) ASSERT_EQ(Utils::RandomPointInBounds(random, floor).y, 1.5f);
}

TEST(Utils, RandomColorIsOpaqueWithIndependentChannelsInTheUnitRange) {
  engine::Random random(11);
  bool channelsDiffer = false;
  for (int i = 0; i < kDraws; ++i) {
    const glm::vec4 c = Utils::RandomColor(random);
    ASSERT_EQ(c.w, 1.0f);
    // Only the three colour channels are random; alpha is checked apart, as exactly 1.
    for (int channel = 0; channel < 3; ++channel) {
      ASSERT_GE(c[channel], 0.0f);
      ASSERT_LE(c[channel], 1.0f);
    }
    if (c.x != c.y || c.y != c.z) channelsDiffer = true;
  }
  EXPECT_TRUE(channelsDiffer) << "not a grey of one shared draw";
}

// The factor t with p = min + (max - min) * t, checked to be the same on every axis.
float SegmentFactor(const glm::vec3& p, const glm::vec3& min, const glm::vec3& max) {
  // The ends must differ on each axis, or this divides by zero. For min (0, 10, -4), max (8, -6,
  // 4) and p (2, 6, -2) the factors are 2/8, -4/-16 and 2/8, all 0.25.
  const glm::vec3 t = (p - min) / (max - min);
  EXPECT_NEAR(t.x, t.y, 1e-5f);
  EXPECT_NEAR(t.y, t.z, 1e-5f);
  return t.x;
}

TEST(Utils, GetRandomVector3BetweenGivesPointsOnTheSegmentCoveringItsLength) {
  engine::Random random(5);
  const glm::vec3 min(0.0f, 10.0f, -4.0f);
  // The y of max lies below that of min, so the two are just the ends of a segment, not sorted
  // corners.
  const glm::vec3 max(8.0f, -6.0f, 4.0f);
  // Both trackers start at the opposite end of the range, so the draws themselves have to pull
  // them apart.
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int i = 0; i < kDraws; ++i) {
    const float t = SegmentFactor(Utils::GetRandomVector3Between(random, min, max), min, max);
    ASSERT_GE(t, 0.0f);
    ASSERT_LE(t, 1.0f);
    lowest = std::min(lowest, t);
    highest = std::max(highest, t);
  }
  // With even draws, the chance that 500 of them all miss the lowest twentieth is about 7 in a
  // million million, so a failure points to a narrowed range and not to bad luck.
  EXPECT_LT(lowest, 0.05f);
  EXPECT_GT(highest, 0.95f);
}

TEST(Utils, GetRandomVector3BetweenWithPaddingsStaysOnTheNarrowedSegment) {
  engine::Random random(9);
  const glm::vec3 min(0.0f, 0.0f, 0.0f);
  const glm::vec3 max(4.0f, 8.0f, -12.0f);
  for (int i = 0; i < kDraws; ++i) {
    // A quarter off the min end and a half off the max end leave t in [0.25, 0.5].
    const float t = SegmentFactor(Utils::GetRandomVector3Between(random, min, max, 0.25f, 0.5f), min, max);
    // The small tolerance covers the rounding from computing the point and dividing back to t.
    ASSERT_GE(t, 0.25f - 1e-6f);
    ASSERT_LE(t, 0.5f + 1e-6f);
  }
  // Both ends of the narrowed range are t = 0.5, so each draw gives half of (4, 8, -12).
  EXPECT_EQ(Utils::GetRandomVector3Between(random, min, max, 0.5f, 0.5f), glm::vec3(2.0f, 4.0f, -6.0f))
      << "paddings meeting in the middle leave only the midpoint";
}

// --- Arithmetic ----------------------------------------------------------------------

struct ClampAngleCase {
  float angle, min, max, expected;
};

TEST(Utils, ClampAngleWrapsOneTurnAtMostThenClamps) {
  // The wide limits in some rows keep the clamp from hiding the result of the wrap. The crossed
  // rows fix the order of the checks: 10 is both below 20 and above 5, and the lower limit must
  // win.
  const ClampAngleCase cases[] = {
      {-400.0f, -90.0f, 90.0f, -40.0f},       // gains a turn, lands inside
      {370.0f, 0.0f, 5.0f, 5.0f},             // loses a turn to 10, clamped to max
      {45.0f, 0.0f, 90.0f, 45.0f},            // inside: unchanged
      {-30.0f, 0.0f, 90.0f, 0.0f},            // below min
      {-360.0f, -400.0f, 400.0f, -360.0f},    // exactly -360 is not wrapped
      {720.0f, 0.0f, 400.0f, 360.0f},         // only one turn comes off
      {-800.0f, -1000.0f, 1000.0f, -440.0f},  // only one turn is added
      {10.0f, 20.0f, 5.0f, 20.0f},            // crossed limits: below min gives min
      {30.0f, 20.0f, 5.0f, 5.0f},             // crossed limits: otherwise above max gives max
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utils::ClampAngle(c.angle, c.min, c.max), c.expected)
        << "ClampAngle(" << c.angle << ", " << c.min << ", " << c.max << ")";
}

struct RemapCase {
  float value, from1, to1, from2, to2, expected;
};

TEST(Utils, RemapMapsLinearlyWithoutClamping) {
  // The expected values follow from2 + (value - from1) / (to1 - from1) * (to2 - from2). For 2 in
  // 1..3 the fraction is 0.5, which lands on 15 in 10..20. In the reversed source 10..0, the value
  // 0 gives -10 / -10 = 1. No row has an empty source range, where the divisor would be zero.
  const RemapCase cases[] = {
      {5.0f, 0.0f, 10.0f, 0.0f, 100.0f, 50.0f},
      {15.0f, 0.0f, 10.0f, 0.0f, 100.0f, 150.0f},  // past the end: extrapolated
      {-5.0f, 0.0f, 10.0f, 0.0f, 100.0f, -50.0f},  // before the start: extrapolated
      {2.0f, 1.0f, 3.0f, 10.0f, 20.0f, 15.0f},
      {0.0f, 10.0f, 0.0f, 0.0f, 1.0f, 1.0f},     // reversed source range
      {0.25f, 0.0f, 1.0f, 100.0f, 0.0f, 75.0f},  // reversed target range
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Utils::Remap(c.value, c.from1, c.to1, c.from2, c.to2), c.expected)
        << "Remap(" << c.value << ", " << c.from1 << ", " << c.to1 << ", " << c.from2 << ", " << c.to2 << ")";
}

}  // namespace
