// Images beyond their pixels: the tweens of fill, alpha and colour (clamped,
// targeted at the component, ended with it) and fill origins that do not suit
// their method.
#include <gtest/gtest.h>

#include "engine/tween/tween_system.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::Color;
using engine::FillMethod;
using engine::FillOrigin;
using engine::Image;
using engine::World;

void RunFor(World& world, float seconds) {
  for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) world.Frame(1.0 / 60.0);
}

TEST(Image, WalkthroughOfAnArcThatGrows) {
  // A tachometer zone: a ring filled from the top, clockwise, growing to a
  // fraction of the turn; the tween belongs to the image.
  World world;
  engine::Canvas& canvas = ui_test::MakeCanvas(world);
  Image& arc = ui_test::MakeImage(world, canvas, {0, 0}, {400, 400}, "Zone");
  arc.shape = engine::ImageShape::Ring;
  arc.fillMethod = FillMethod::Radial360;
  arc.fillOrigin = FillOrigin::Top;
  arc.fillAmount = 0.0f;
  engine::TweenFillAmount(arc, 34.0f / 360.0f, 0.75f);
  EXPECT_TRUE(engine::TweensOf(world).IsTweening(&arc)) << "the image is the tween's target";
  RunFor(world, 1.0f);
  EXPECT_FLOAT_EQ(arc.fillAmount, 34.0f / 360.0f);

  // Past full and below empty, the end is clamped.
  engine::TweenFillAmount(arc, 1.5f, 0.25f);
  RunFor(world, 0.5f);
  EXPECT_FLOAT_EQ(arc.fillAmount, 1.0f);
  engine::TweenFillAmount(arc, -2.0f, 0.25f);
  RunFor(world, 0.5f);
  EXPECT_FLOAT_EQ(arc.fillAmount, 0.0f);

  // A tween still running when its image goes ends with it.
  engine::TweenFillAmount(arc, 1.0f, 5.0f);
  world.Destroy(arc.gameObject());
  RunFor(world, 0.25f);
  EXPECT_FALSE(engine::TweensOf(world).IsTweening(&arc));
}

TEST(Image, AlphaAndColourTweensChangeOnlyWhatTheyAnimate) {
  World world;
  engine::Canvas& canvas = ui_test::MakeCanvas(world);
  Image& image = ui_test::MakeImage(world, canvas, {0, 0}, {100, 100});
  image.color = {0.2f, 0.4f, 0.6f, 1.0f};
  engine::TweenAlpha(image, 0.25f, 0.2f);
  RunFor(world, 0.5f);
  EXPECT_EQ(image.color, (Color{0.2f, 0.4f, 0.6f, 0.25f}));

  engine::TweenColor(image, {1.0f, 0.0f, 0.0f, 1.0f}, 0.2f);
  engine::TweenFillAmount(image, 0.5f, 0.2f);
  engine::TweensOf(world).KillTweensOf(&image);
  RunFor(world, 0.5f);
  EXPECT_EQ(image.color, (Color{0.2f, 0.4f, 0.6f, 0.25f})) << "killed by target before it began";
  EXPECT_EQ(image.fillAmount, 1.0f);
}

TEST(Image, AFillOriginThatDoesNotSuitItsMethodFallsBackToTheMethodsFirstWithOneLine) {
  struct Case {
    FillMethod method;
    FillOrigin wrong, first;
  };
  const Case cases[] = {{FillMethod::Horizontal, FillOrigin::Top, FillOrigin::Left},
                        {FillMethod::Vertical, FillOrigin::Right, FillOrigin::Bottom},
                        {FillMethod::Radial90, FillOrigin::Left, FillOrigin::BottomLeft},
                        {FillMethod::Radial360, FillOrigin::TopRight, FillOrigin::Bottom}};
  for (const Case& c : cases) {
    World world;
    world.log.SetEcho(false);
    engine::GameObject& go = world.CreateGameObject("Gauge");
    world.BeginBatch();  // so the fields are set before Awake, as content does
    Image& wrong = go.AddComponent<Image>();
    wrong.fillMethod = c.method;
    wrong.fillOrigin = c.wrong;
    wrong.fillAmount = 0.3f;
    world.EndBatch();
    EXPECT_EQ(world.log.WarningCount(), 1) << static_cast<int>(c.method);
    Image& right = world.CreateGameObject("Reference").AddComponent<Image>();
    right.fillMethod = c.method;
    right.fillOrigin = c.first;
    right.fillAmount = 0.3f;
    EXPECT_EQ(wrong.Style({50, 50}).fillParameters, right.Style({50, 50}).fillParameters)
        << static_cast<int>(c.method);
  }
}

}  // namespace
