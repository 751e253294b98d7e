// The tweens game code starts: transform values and their spaces, rotation
// modes, punches, value tweens with their own targets, and delayed calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace {

using engine::EaseKind;
using engine::RotateMode;

constexpr double kFrame = 0.25;  // seconds

void Frames(engine::World& world, int count, double seconds = kFrame) {
  for (int i = 0; i < count; ++i) world.Frame(seconds);
}

// Degrees between two orientations.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
  // The dot product is the cosine of half the angle: a 90 degree turn gives 0.7071, and acos gives
  // 45 degrees, doubled to 90. A quaternion and its negative are the same orientation, hence the
  // absolute value, and the cap at 1 keeps rounding from sending acos outside its domain and
  // returning NaN.
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// Whether the local rotation is a turn of `yaw` degrees about y.
bool HasYaw(const engine::Transform& t, float yaw) {
  // Compares orientations, so yaws a whole turn apart count as equal: 270 matches -90 and 720
  // matches 0. The tests must therefore check the frames in between to tell one path from another.
  return AngleBetween(t.localRotation(), engine::QuatFromEulerDegrees({0.0f, yaw, 0.0f})) < 0.01f;
}

TEST(TweenTransforms, RotationsTakeTheShortestWayOrTheWholeWayAsAsked) {
  struct Case {
    RotateMode mode;
    float toYaw;
    std::vector<float> yawAfterEachFrame;  // a quarter of the time per frame, linear
  };
  // The first and second cases end in the same orientation. They differ on the way: after one
  // frame the short path is at -22.5 and the long one at 67.5.
  const Case cases[] = {
      {RotateMode::Fast, 270.0f, {-22.5f, -45.0f, -67.5f, -90.0f}},  // 270 is -90 the short way
      {RotateMode::FastBeyond360, 270.0f, {67.5f, 135.0f, 202.5f, 270.0f}},
      {RotateMode::FastBeyond360, 720.0f, {180.0f, 360.0f, 540.0f, 720.0f}},  // two whole turns
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toYaw);
    engine::World world;
    auto& flag = world.CreateGameObject("flag");
    engine::TweenLocalRotation(flag.transform(), {0.0f, c.toYaw, 0.0f}, 1.0f, c.mode)
        .SetEase(EaseKind::Linear);
    for (float yaw : c.yawAfterEachFrame) {
      Frames(world, 1);
      EXPECT_TRUE(HasYaw(flag.transform(), yaw)) << yaw;
    }
  }
}

TEST(TweenTransforms, IncrementalRotationsContinueEachPassFromWhereTheLastEnded) {
  struct Case {
    const char* name;
    std::function<engine::Tween(engine::Transform&)> start;  // passes of 0.75 s, linear
    std::vector<float> yawAfterEachFrame;
  };
  const Case cases[] = {
      {"rotate by, beyond 360",
       [](engine::Transform& t) {
         // Each pass takes three frames of 0.25 s, so the yaw changes by -270 / 3 = -90 per frame
         // and two passes end at -540.
         return engine::TweenLocalRotateBy(t, {0.0f, -270.0f, 0.0f}, 0.75f)
             .SetLoops(2, engine::LoopType::Incremental);
       },
       {-90.0f, -180.0f, -270.0f, -360.0f, -450.0f, -540.0f, -540.0f}},
      {"the shortest way, turned on by the same arc each pass",
       [](engine::Transform& t) {
         // The arc is 60 degrees, or 20 per frame, and three passes add up to 180. The repeated
         // last entry checks that the tween stops there.
         return engine::TweenLocalRotation(t, {0.0f, 60.0f, 0.0f}, 0.75f)
             .SetLoops(3, engine::LoopType::Incremental);
       },
       {20.0f, 40.0f, 60.0f, 80.0f, 100.0f, 120.0f, 140.0f, 160.0f, 180.0f, 180.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World world;
    auto& text = world.CreateGameObject("text");
    // The ease is set on the handle that start returns, before any frame runs, so it applies from
    // the first step.
    c.start(text.transform()).SetEase(EaseKind::Linear);
    for (float yaw : c.yawAfterEachFrame) {
      Frames(world, 1);
      EXPECT_TRUE(HasYaw(text.transform(), yaw)) << yaw;
    }
  }
}

TEST(TweenTransforms, WorldTweensWorkInWorldSpaceUnderAParent) {
  engine::World world;
  auto& parent = world.CreateGameObject("parent");
  auto& child = world.CreateGameObject("child", &parent);
  // The raised and turned parent makes local and world values differ. The child starts at a world
  // height of 10, and mistaking the target of 5 for a local height would put it at 15.
  parent.transform().SetLocalPosition({0.0f, 10.0f, 0.0f});
  parent.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  child.transform().SetLocalPosition({1.0f, 0.0f, 2.0f});
  // Saved before the tweens start, to show later that x and z were left as they were.
  const glm::vec3 start = child.transform().position();

  engine::TweenPositionY(child.transform(), 5.0f, 0.5f);
  engine::TweenRotation(child.transform(), {0.0f, 90.0f, 0.0f}, 0.5f);
  Frames(world, 2);
  const glm::vec3 end = child.transform().position();
  EXPECT_NEAR(end.y, 5.0f, 1e-5f);
  EXPECT_NEAR(end.x, start.x, 1e-5f) << "a height tween leaves the other axes alone";
  EXPECT_NEAR(end.z, start.z, 1e-5f);
  // glm::quat takes w first, so this is the identity. Parent and child both have a world yaw of
  // 90, which leaves no rotation between them.
  EXPECT_LT(AngleBetween(child.transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 0.01f)
      << "the world rotation matches the parent's: no local turn";

  engine::TweenPosition(child.transform(), {3.0f, 3.0f, 3.0f}, 0.5f);
  Frames(world, 2);
  EXPECT_NEAR(glm::length(child.transform().position() - glm::vec3(3.0f)), 0.0f, 1e-5f);
}

TEST(TweenTransforms, APunchSwingsAboutTheScaleAndEndsExactlyOnIt) {
  struct Case {
    int vibrato;
    float elasticity;
    bool swingsBelow;
  };
  // The third case has several swings but no elasticity, which shows that it is the elasticity,
  // and not the number of swings, that keeps the scale from going below its start.
  for (const Case c : {Case{10, 1.0f, true}, Case{1, 0.0f, false}, Case{6, 0.0f, false}}) {
    SCOPED_TRACE(c.vibrato);
    engine::World world;
    auto& label = world.CreateGameObject("label");
    const glm::vec3 start{1.5f, 1.5f, 1.0f};
    label.transform().SetLocalScale(start);
    engine::PunchScale(label.transform(), glm::vec3(0.3f), 0.5f, c.vibrato, c.elasticity);
    float lowest = start.x, highest = start.x;
    // Forty frames last about 0.67 s, longer than the 0.5 s punch, so the exact comparison below
    // sees the scale at rest.
    for (int i = 0; i < 40; ++i) {
      world.Frame(1.0 / 60.0);
      lowest = std::min(lowest, label.transform().localScale().x);
      highest = std::max(highest, label.transform().localScale().x);
    }
    EXPECT_EQ(label.transform().localScale(), start);
    // Frames sample the swing at fixed moments and can miss its crest, so the test asks for 0.25
    // of the 0.3 punch. The upper bound below is the full punch plus a little rounding.
    EXPECT_GT(highest, start.x + 0.25f) << "the first swing reaches nearly the whole punch";
    EXPECT_LE(highest, start.x + 0.3f + 1e-5f);
    // Compares two booleans, so it fails both when an expected dip is absent and when an
    // unexpected one appears. The 0.01 margin keeps rounding from counting as a dip.
    EXPECT_EQ(lowest < start.x - 0.01f, c.swingsBelow);
  }
}

TEST(TweenTransforms, CompletingAPunchPutsTheScaleBackAtOnce) {
  engine::World world;
  auto& label = world.CreateGameObject("label");
  engine::PunchScale(label.transform(), glm::vec3(0.3f), 0.5f);
  world.Frame(0.03);
  // Makes sure the punch had moved the scale by now; otherwise the check after completion would
  // pass without proving anything.
  ASSERT_NE(label.transform().localScale(), glm::vec3(1.0f));
  // The end of a punch is the scale it started from, 1, and not 1 plus the punch of 0.3.
  engine::TweensOf(world).CompleteTweensOf(&label.transform(), false);
  EXPECT_EQ(label.transform().localScale(), glm::vec3(1.0f));
}

TEST(TweenTransforms, AValueTweenTargetsWhatItIsGivenNotTheTransform) {
  struct Image : engine::Component {
    glm::vec4 color{1.0f};
    glm::vec2 size{100.0f, 50.0f};
  };
  engine::World world;
  auto& image = world.CreateGameObject("flash").AddComponent<Image>();
  engine::TweenSystem& tweens = engine::TweensOf(world);
  int faded = 0;
  // The tween reaches the colour only through the two lambdas. &image is the target it can be
  // found by, and image.id() names the owner whose end also ends the tween, so the captured
  // reference is not used after that.
  engine::TweenColor(
      world, [&] { return image.color; }, [&](const glm::vec4& c) { image.color = c; },
      {1.0f, 1.0f, 1.0f, 0.0f}, 1.0f, &image, image.id())
      .OnComplete([&] { ++faded; });
  engine::TweenValue<glm::vec2>(
      world, [&] { return image.size; }, [&](const glm::vec2& s) { image.size = s; }, {200.0f, 100.0f}, 1.0f,
      &image, image.id());
  engine::TweenScale(image.transform(), glm::vec3(2.0f), 1.0f);
  Frames(world, 1);
  // The colour and size tweens count. The scale tween does not, because its target is the
  // transform, although all three belong to one object.
  EXPECT_EQ(tweens.CountTweensOf(&image), 2);

  tweens.CompleteTweensOf(&image);
  EXPECT_EQ(image.color, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  EXPECT_EQ(image.size, glm::vec2(200.0f, 100.0f));
  EXPECT_EQ(faded, 1);
  EXPECT_TRUE(tweens.IsTweening(&image.transform())) << "the scale tween on its transform runs on";
  // One frame in, the scale is still short of 2, which shows that completing the image's tweens
  // did not finish this one too.
  EXPECT_LT(image.transform().localScale().x, 2.0f);
}

TEST(TweenDelayedCall, CallsOnceAfterItsDelayAndCanBeCompletedOrKilled) {
  engine::World world;
  int calls = 0;
  engine::DelayedCall(world, 0.5f, [&] { ++calls; });
  Frames(world, 1);
  EXPECT_EQ(calls, 0);
  // The call falls due on the first of these frames, at 0.5 s. The other two show that it does not
  // repeat.
  Frames(world, 3);
  EXPECT_EQ(calls, 1);

  engine::DelayedCall(world, 9.0f, [&] { ++calls; }).Complete();
  EXPECT_EQ(calls, 2) << "completing calls at once";
  // Ends the call without running it, unlike the line above. A 9 s delay cannot run out in this
  // test, so any change in calls would come from Complete.
  engine::DelayedCall(world, 9.0f, [&] { ++calls; }).Complete(false);
  engine::DelayedCall(world, 0.25f, [&] { ++calls; }).SetId("later").Kill();
  engine::DelayedCall(world, 0.25f, [&] { ++calls; }).SetId("tutorial");
  engine::TweensOf(world).KillTweensById("tutorial");
  // Both killed calls had a delay of 0.25 s and would be due in the first of these frames, so a
  // count still at 2 shows that neither survived, whether killed by handle or by id.
  Frames(world, 2);
  EXPECT_EQ(calls, 2);
}

}  // namespace
