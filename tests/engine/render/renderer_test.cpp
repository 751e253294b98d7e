// The renderer without a GPU: culling by bounds against every camera, the
// visibility events, layers, and what it does when nothing can be drawn.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "render_test_support.h"

namespace {

using engine::MeshRenderer;
using engine::PrimitiveType;
using engine::World;
using render_test::MakeCamera;
using render_test::MakeShape;

// Steps a world by one frame of a sixtieth of a second, which is when the renderer culls and
// reports visibility. The tests here open no window, so they look at isVisible, the
// visibilityChanged events and the renderer's statistics instead of pixels. Moving, turning,
// disabling or destroying something takes effect on those answers when the next frame has run, so
// each test makes its changes, calls this, and then checks. Cameras look along +z unless they are
// turned.
void Frame(World& world) {
  world.Frame(1.0 / 60.0);
}

// The walkthrough: a cube in front of the camera is visible; moved behind the
// camera it leaves the only view and says so once; back in front it says so again.
TEST(RenderCulling, ARendererReportsEnteringAndLeavingTheViews) {
  World world;
  MakeCamera(world, glm::vec3(0.0f));
  MeshRenderer& cube = MakeShape(world, PrimitiveType::Cube, {0.0f, 0.0f, 10.0f}, glm::vec4(1.0f));
  std::vector<bool> heard;
  // Added before the first frame, so the listener also hears the first change, from the initial
  // not visible to visible.
  cube.visibilityChanged.Add([&heard](bool visible) { heard.push_back(visible); });

  Frame(world);
  EXPECT_TRUE(cube.isVisible());
  cube.transform().SetPosition({0.0f, 0.0f, -10.0f});  // behind the camera
  Frame(world);
  EXPECT_FALSE(cube.isVisible());
  Frame(world);  // still behind: nothing new to say
  cube.transform().SetPosition({0.0f, 0.0f, 10.0f});
  Frame(world);
  // Four frames but three events: the frame that found the cube still behind the camera reported
  // nothing.
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(engine::RendererOf(world).stats().visible, 1);
}

// A fast headless run (cullWithoutListeners off) culls only what someone watches.
TEST(RenderCulling, WithoutListenersCullingOnlyTheWatchedRenderersAnswerAgain) {
  World world;
  engine::RendererOf(world).cullWithoutListeners = false;
  MakeCamera(world, glm::vec3(0.0f));
  MeshRenderer& watched = MakeShape(world, PrimitiveType::Cube, {0.0f, 0.0f, 10.0f}, glm::vec4(1.0f));
  // It stands in plain view as well, so its false answer at the end shows that it was not culled
  // again, not that it was out of sight.
  MeshRenderer& unwatched = MakeShape(world, PrimitiveType::Cube, {1.0f, 0.0f, 10.0f}, glm::vec4(1.0f));
  Frame(world);
  EXPECT_FALSE(watched.isVisible()) << "nobody listens yet: no culling at all";
  int heard = 0;
  watched.visibilityChanged.Add([&heard](bool) { ++heard; });
  Frame(world);
  EXPECT_TRUE(watched.isVisible());
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(unwatched.isVisible()) << "keeps its last answer";
}

TEST(RenderCulling, ObjectsBehindBesideOrBeyondTheFarPlaneAreCulledAndBigOnesReachingInAreNot) {
  struct Case {
    const char* what;
    glm::vec3 position;
    glm::vec3 scale;
    bool visible;
  };
  // The last two cases have their centres outside the view. Taking the cube's side as 1, a length
  // of 30 centred at z -5 reaches forward to z 10, and a width of 130 centred at x 60 reaches back
  // to x -5. A test of the centre alone would lose both.
  const Case cases[] = {
      {"behind the camera", {0.0f, 0.0f, -5.0f}, glm::vec3(1.0f), false},
      {"far to the side", {60.0f, 0.0f, 10.0f}, glm::vec3(1.0f), false},
      {"beyond the far plane", {0.0f, 0.0f, 1200.0f}, glm::vec3(1.0f), false},
      {"in front", {0.0f, 0.0f, 5.0f}, glm::vec3(1.0f), true},
      {"centred behind but long enough to reach in", {0.0f, 0.0f, -5.0f}, {1.0f, 1.0f, 30.0f}, true},
      {"centred beside but wide enough to reach in", {60.0f, 0.0f, 10.0f}, {130.0f, 1.0f, 1.0f}, true},
  };
  for (const Case& c : cases) {
    // A fresh world for each case keeps the shapes and answers of earlier cases out of this one.
    World world;
    MakeCamera(world, glm::vec3(0.0f));
    MeshRenderer& shape = MakeShape(world, PrimitiveType::Cube, c.position, glm::vec4(1.0f));
    shape.transform().SetLocalScale(c.scale);
    Frame(world);
    EXPECT_EQ(shape.isVisible(), c.visible) << c.what;
  }
}

TEST(RenderCulling, AnObjectIsVisibleWhileAnyCameraWhoseMaskHasItsLayerSeesIt) {
  World world;
  engine::Camera& front = MakeCamera(world, glm::vec3(0.0f));
  engine::Camera& back = MakeCamera(world, glm::vec3(0.0f), {0.0f, 180.0f, 0.0f});
  MeshRenderer& shape = MakeShape(world, PrimitiveType::Sphere, {0.0f, 0.0f, 8.0f}, glm::vec4(1.0f));
  shape.gameObject().layer = 3;
  // All bits are set except bit 3, so this camera sees every layer but the shape's.
  front.cullingMask = ~(1 << 3);
  Frame(world);
  EXPECT_FALSE(shape.isVisible()) << "the front camera skips layer 3 and the back camera looks away";
  back.transform().SetEulerAngles(glm::vec3(0.0f));
  Frame(world);
  EXPECT_TRUE(shape.isVisible()) << "the second camera now sees it";
}

TEST(RenderCulling, DisabledRenderersAndDestroyedObjectsAreNotSeen) {
  World world;
  MakeCamera(world, glm::vec3(0.0f));
  MeshRenderer& disabled = MakeShape(world, PrimitiveType::Cube, {0.0f, 0.0f, 5.0f}, glm::vec4(1.0f));
  MeshRenderer& inactive = MakeShape(world, PrimitiveType::Cube, {1.0f, 0.0f, 5.0f}, glm::vec4(1.0f));
  MeshRenderer& doomed = MakeShape(world, PrimitiveType::Cube, {-1.0f, 0.0f, 5.0f}, glm::vec4(1.0f));
  Frame(world);
  ASSERT_TRUE(disabled.isVisible());
  int events = 0;
  // The listeners are added after the first frame, so its change to visible is not counted and the
  // events start from zero.
  for (MeshRenderer* r : {&disabled, &inactive}) r->visibilityChanged.Add([&events](bool) { ++events; });
  disabled.SetEnabled(false);
  inactive.gameObject().SetActive(false);
  world.Destroy(doomed.gameObject());
  Frame(world);
  EXPECT_FALSE(disabled.isVisible());
  EXPECT_FALSE(inactive.isVisible());
  EXPECT_EQ(events, 0) << "switching off is not leaving a view";
  // The statistic leaves out disabled, inactive and destroyed renderers, and here that is all
  // three.
  EXPECT_EQ(engine::RendererOf(world).stats().renderers, 0);
  disabled.SetEnabled(true);
  Frame(world);
  EXPECT_TRUE(disabled.isVisible());
  // Switching off was silent but did reset the answer to not visible, so coming back into view
  // counts as a new entry and is reported.
  EXPECT_EQ(events, 1);
}

TEST(RenderCulling, ListenersMayDisableAndDestroyRenderersWhileBeingTold) {
  World world;
  engine::Camera& camera = MakeCamera(world, glm::vec3(0.0f));
  std::vector<MeshRenderer*> shapes;
  for (int i = 0; i < 6; ++i)
    shapes.push_back(
        &MakeShape(world, PrimitiveType::Cube, {static_cast<float>(i) - 3.0f, 0.0f, 10.0f}, glm::vec4(1.0f)));
  int told = 0;
  for (MeshRenderer* shape : shapes)
    shape->visibilityChanged.Add([&, shape](bool) {
      ++told;
      // Each one switches off the next renderer and destroys the one after it.
      for (MeshRenderer* other : shapes)
        if (other != shape && other->enabled()) {
          // Only the first other shape that is still enabled is switched off per call; after that
          // the listener destroys its own object. The renderer is in the middle of telling
          // listeners, so its round has to cope with both changes.
          other->SetEnabled(false);
          break;
        }
      world.Destroy(shape->gameObject());
    });
  Frame(world);
  EXPECT_GT(told, 0);
  // Turning the camera away makes the shapes that are still taking part report leaving, which runs
  // their listeners again.
  camera.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
  Frame(world);
  Frame(world);
  EXPECT_EQ(engine::RendererOf(world).stats().renderers, 0);
}

TEST(RenderCulling, WithoutAGpuNothingIsDrawnAndAScreenshotSaysWhy) {
  World world;
  // This stops the log from echoing its messages, but they are still recorded, as the last check
  // needs.
  world.log.SetEcho(false);
  MakeCamera(world, glm::vec3(0.0f));
  MakeShape(world, PrimitiveType::Cube, {0.0f, 0.0f, 5.0f}, glm::vec4(1.0f));
  Frame(world);
  // No window was opened for this world, so culling runs but there is nothing to draw with. A
  // screenshot then returns false and leaves the reason in the log.
  EXPECT_FALSE(engine::RendererOf(world).drawing());
  EXPECT_EQ(engine::RendererOf(world).stats().drawCalls, 0);
  EXPECT_FALSE(
      engine::SaveScreenshot(world, std::filesystem::path(testing::TempDir()) / "never.png", 10, 10));
  EXPECT_TRUE(world.log.Contains("nothing is drawn"));
}

}  // namespace
