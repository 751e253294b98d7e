// Real frames from the offscreen GL context at 108 x 192, read back through the
// PNG writer and probed pixel by pixel. Skipped where no context can be had.
#include <gtest/gtest.h>

#include "engine/data/content.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/directional_light.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "render_test_support.h"

namespace {

using engine::PrimitiveType;
using render_test::Image;
using render_test::MakeCamera;
using render_test::MakeShape;
using render_test::Near;

using RenderOffscreen = render_test::Offscreen;

const glm::vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};
const glm::vec4 kGreen{0.1f, 0.9f, 0.1f, 1.0f};
const glm::vec4 kBlue{0.1f, 0.1f, 0.9f, 1.0f};

glm::vec3 Sky() {
  return render_test::kSky.vec();
}
// Clearly of one hue: bright enough in that channel and well above the other two.
bool Dominant(glm::vec3 c, int channel) {
  // The modulo wraps round to the other two channels: for channel 2 they are 0 and 1. Comparing
  // ratios instead of exact values leaves room for shading, which changes the brightness of a
  // colour.
  return c[channel] > 0.3f && c[channel] > 1.5f * c[(channel + 1) % 3] &&
         c[channel] > 1.5f * c[(channel + 2) % 3];
}

// The walkthrough: the sample scene, drawn as it ships, shows its sky at the top
// and the red cube where the main camera projects it.
TEST_F(RenderOffscreen, TheSampleShowsTheSkyAboveAndItsObjectsWhereTheCameraPutsThem) {
  engine::RenderSettingsOf(world) = {};  // the shipped look, gradient and fog included
  world.SetService(std::make_unique<engine::Content>(world, DRAGRACE_SOURCE_CONTENT_DIR))
      .LoadScene("samples/render.scene.json");
  const Image image = Frame("sample");
  // The size is settled with fatal checks before pixels are probed at positions worked out from
  // it.
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);

  // Default settings, the same values the world was given above, so they can stand in for what the
  // frame was drawn with.
  const engine::RenderSettings sky;
  // Image rows count up from the bottom like screen coordinates, so the last row is the top of the
  // picture.
  const glm::vec3 top = image.At(kWidth / 2, kHeight - 1);
  // Sorted channel by channel, because either of the two colours may be the larger one in a given
  // channel. The 0.01 below allows for rounding to 8 bits.
  const glm::vec3 lo = glm::min(sky.skyTopColor.vec(), sky.skyHorizonColor.vec());
  const glm::vec3 hi = glm::max(sky.skyTopColor.vec(), sky.skyHorizonColor.vec());
  EXPECT_TRUE(glm::all(glm::greaterThanEqual(top, lo - 0.01f)) &&
              glm::all(glm::lessThanEqual(top, hi + 0.01f)))
      << "the top of the picture is sky between the horizon and the top colour";

  engine::Camera& camera = *engine::Camera::Main(world);
  // The image has the size of the screen, so a projected point can be used directly as the pixel
  // to probe.
  const glm::vec3 cube = camera.WorldToScreenPoint(world.Find("Red Cube")->transform().position());
  EXPECT_TRUE(Dominant(image.At(cube), 0)) << "the red cube's centre";
  const glm::vec3 capsule = camera.WorldToScreenPoint(world.Find("Blue Capsule")->transform().position());
  EXPECT_TRUE(Dominant(image.At(capsule), 2)) << "the blue capsule's centre";
  EXPECT_EQ(world.log.ErrorCount(), 0);
}

TEST_F(RenderOffscreen, ACubeShowsItsColourFromEverySideAndTheSkyAroundIt) {
  MakeShape(world, PrimitiveType::Cube, glm::vec3(0.0f), kRed);
  engine::Camera& camera = MakeCamera(world, glm::vec3(0.0f));
  // The eyes above and below are shifted by 0.01 in z, so that the viewing direction is not
  // exactly parallel to the up axis, where LookAt would have no clear sideways direction.
  const glm::vec3 sides[] = {{0, 0, -4}, {0, 0, 4}, {4, 0, 0}, {-4, 0, 0}, {0, 4, 0.01f}, {0, -4, 0.01f}};
  for (const glm::vec3& eye : sides) {
    // The camera is created at the cube's centre and moved out before each frame, so no picture is
    // taken from inside.
    camera.transform().SetPosition(eye);
    camera.transform().LookAt(glm::vec3(0.0f));
    const Image image = Frame("cube_sides");
    EXPECT_TRUE(Dominant(image.At(kWidth / 2, kHeight / 2), 0))
        << "seen from " << eye.x << "," << eye.y << "," << eye.z;
    EXPECT_TRUE(Near(image.At(2, 2), Sky())) << "a corner is sky";
  }
}

TEST_F(RenderOffscreen, TheNearerOfTwoObjectsHidesTheOther) {
  MakeCamera(world, glm::vec3(0.0f));
  engine::MeshRenderer& red = MakeShape(world, PrimitiveType::Cube, {0, 0, 10}, kRed);
  engine::MeshRenderer& green = MakeShape(world, PrimitiveType::Sphere, {0, 0, 6}, kGreen);
  EXPECT_TRUE(Dominant(Frame("depth_green").At(kWidth / 2, kHeight / 2), 1));
  // Now red is the nearer one, at 10 against 14, and even at half size it covers the middle pixel.
  // Creation order has not changed, so only depth can have swapped the result.
  green.transform().SetPosition({0, 0, 14});
  red.transform().SetLocalScale(glm::vec3(0.5f));
  EXPECT_TRUE(Dominant(Frame("depth_red").At(kWidth / 2, kHeight / 2), 0))
      << "the order of creation does not matter";
}

TEST_F(RenderOffscreen, BlendedMaterialsMixWithWhatIsBehindThem) {
  struct Case {
    engine::BlendMode mode;
    glm::vec4 color;
    int front, behind;  // channels that must both show
  };
  const Case cases[] = {
      {engine::BlendMode::Transparent, {0.1f, 0.1f, 0.9f, 0.5f}, 2, 0},
      {engine::BlendMode::Additive, {0.0f, 0.9f, 0.0f, 1.0f}, 1, 0},
      {engine::BlendMode::Opaque, {0.1f, 0.1f, 0.9f, 0.5f}, 2, 2},  // alpha means nothing when opaque
  };
  MakeCamera(world, glm::vec3(0.0f));
  MakeShape(world, PrimitiveType::Cube, {0, 0, 10}, kRed);
  engine::MeshRenderer& pane = MakeShape(world, PrimitiveType::Quad, {0, 0, 5}, glm::vec4(1.0f));
  for (const Case& c : cases) {
    // The same pane goes through all the modes, so each switch must fully replace the state of the
    // one before; the opaque case comes last and has to undo the blending.
    pane.material->SetBlendMode(c.mode);
    pane.material->SetColor(c.color);
    const glm::vec3 pixel = Frame("blend").At(kWidth / 2, kHeight / 2);
    EXPECT_GT(pixel[c.front], 0.3f) << static_cast<int>(c.mode);
    EXPECT_GT(pixel[c.behind], 0.3f) << static_cast<int>(c.mode);
    // Equal channels mark the opaque case, where the pane's own blue is expected and the cube's
    // red must be gone.
    if (c.front == c.behind) {
      EXPECT_LT(pixel[0], 0.2f) << "nothing of the red cube shows through";
    }
  }
}

TEST_F(RenderOffscreen, FacesTurnedToTheLightAreBrighterAlsoOnScaledAndTurnedObjects) {
  engine::GameObject& sun = world.CreateGameObject("Sun");
  // A pitch of 90 degrees turns forward from +z to -y. The top of the box then faces the light
  // squarely, while its sides lie parallel to the rays.
  sun.transform().SetEulerAngles({90, 0, 0});  // shining straight down
  sun.AddComponent<engine::DirectionalLight>();
  engine::Camera& camera = MakeCamera(world, {0, 3, -4});
  camera.transform().LookAt(glm::vec3(0.0f));
  engine::MeshRenderer& box =
      MakeShape(world, PrimitiveType::Cube, glm::vec3(0.0f), glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
  // The three scales are plain, uneven and mirrored. The mirrored one reverses the winding of the
  // triangles, so culling has to allow for it or the outer faces would vanish.
  for (const glm::vec3& scale :
       {glm::vec3(1.0f), glm::vec3(2.0f, 0.5f, 1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)}) {
    box.transform().SetLocalScale(scale);
    box.transform().SetEulerAngles({0, 20, 0});
    const Image image = Frame("light");
    // The middle of the top face is given in the box's own space, so the probed pixel follows its
    // scale and rotation.
    const glm::vec3 top = image.At(camera.WorldToScreenPoint(box.transform().TransformPoint({0, 0.5f, 0})));
    const glm::vec3 front =
        image.At(camera.WorldToScreenPoint(box.transform().TransformPoint({0, 0, -0.5f})));
    EXPECT_GT(top.r, front.r + 0.2f) << "scale " << scale.x << "," << scale.y << "," << scale.z;
  }
}

TEST_F(RenderOffscreen, ABlobShadowDarkensTheGroundUnderItsObjectUnlessTheRendererCastsNone) {
  engine::Camera& camera = MakeCamera(world, {0, 6, -6});
  camera.transform().LookAt(glm::vec3(0.0f));
  engine::MeshRenderer& ground =
      MakeShape(world, PrimitiveType::Plane, glm::vec3(0.0f), glm::vec4(0.7f, 0.7f, 0.7f, 1.0f));
  engine::GameObject& caster =
      world.CreateGameObject("Caster");  // no mesh of its own, so nothing hides the disc
  caster.transform().SetPosition({0, 0.2f, 0});
  caster.AddComponent<engine::BlobShadow>().opacity = 0.8f;
  const glm::vec3 centre = camera.WorldToScreenPoint(glm::vec3(0.0f));
  // Three units to the side on the same ground, as the unshadowed brightness to compare with.
  const glm::vec3 away = camera.WorldToScreenPoint({3.0f, 0.0f, 0.0f});
  Image image = Frame("shadow");
  EXPECT_LT(image.At(centre).r, image.At(away).r - 0.2f) << "dark under the object";
  // Until now the object had no renderer and still cast its blob; a renderer that casts no shadow
  // turns it off.
  caster.AddComponent<engine::MeshRenderer>().castShadow = false;
  // Shrunk so that the renderer just added does not cover the probed pixel and get mistaken for
  // the ground.
  caster.transform().SetLocalScale(glm::vec3(0.01f));
  image = Frame("no_shadow");
  EXPECT_NEAR(image.At(centre).r, image.At(away).r, 0.05f);
  // Two equal pixels would also come from a ground that was not drawn at all, so its visibility is
  // checked as well.
  EXPECT_TRUE(ground.isVisible());
}

TEST_F(RenderOffscreen, MeshesBuiltInCodeAndTexturesDraw) {
  MakeCamera(world, glm::vec3(0.0f));
  auto mesh = std::make_shared<engine::Mesh>();
  // A 2 x 2 square facing the camera (its front faces -z) whose left half is blue in vertex colour.
  mesh->AddQuad({0, -1, 0}, {-1, -1, 0}, {-1, 1, 0}, {0, 1, 0}, kBlue);
  // No colour is passed for the right half, and there the texture is expected to show in its own
  // colours.
  mesh->AddQuad({1, -1, 0}, {0, -1, 0}, {0, 1, 0}, {1, 1, 0});
  engine::GameObject& go = world.CreateGameObject("Built");
  go.transform().SetPosition({0, 0, 3});
  auto& renderer = go.AddComponent<engine::MeshRenderer>();
  renderer.customMesh = mesh;
  // A texture green at the bottom row, red at the top, sampled point by point.
  auto texture = std::make_shared<engine::Texture>(1, 2);
  texture->SetPixel(0, 0, kGreen);
  texture->SetPixel(0, 1, kRed);
  // Point sampling keeps a hard border between the two texels; smoothing would mix red and green
  // around the middle.
  texture->filter = engine::TextureFilter::Point;
  renderer.material->mainTexture = texture;
  const Image image = Frame("custom");
  const int quarter = kWidth / 4, low = kHeight / 2 - 10, high = kHeight / 2 + 10;
  // Vertex colour and texture are multiplied: (0.1, 0.1, 0.9) times (0.9, 0.1, 0.1) is (0.09,
  // 0.01, 0.09), so red and green together stay near 0.1.
  EXPECT_LT(image.At(quarter, high).r + image.At(quarter, high).g, 0.3f) << "blue times red is dark";
  EXPECT_TRUE(Dominant(image.At(3 * quarter, high), 0)) << "right half, top: the texture's red";
  EXPECT_TRUE(Dominant(image.At(3 * quarter, low), 1)) << "right half, bottom: the texture's green";
  // The renderer shares this mesh, so editing it in place must reach the next frame without
  // assigning it again.
  mesh->Clear();
  mesh->AddTriangle({-1, -1, 0}, {1, 1, 0}, {-1, 1, 0});  // winds away from the camera: not drawn
  // The pixel lies up and to the left of the middle, inside the triangle's outline, so sky there
  // shows that the back face was culled.
  EXPECT_TRUE(Near(Frame("custom_back").At(kWidth / 2 - 20, kHeight / 2 + 30), Sky()));
}

TEST_F(RenderOffscreen, ScreenshotsScaleToTheAskedSizeAndBrokenMeshesAreSkippedWithOneLine) {
  MakeCamera(world, glm::vec3(0.0f));
  auto broken = std::make_shared<engine::Mesh>();
  broken->SetPositions({{0, 0, 0}, {1, 0, 0}});
  broken->SetIndices({0, 1, 5});
  engine::GameObject& go = world.CreateGameObject("Broken");
  go.transform().SetPosition({0, 0, 3});
  go.AddComponent<engine::MeshRenderer>().customMesh = broken;
  // Half of the usual 108 x 192 in both directions, so the picture keeps its proportions and its
  // middle is at 27, 48.
  const Image image = Frame("scaled", 54, 96);
  EXPECT_EQ(image.width, 54);
  EXPECT_EQ(image.height, 96);
  EXPECT_TRUE(Near(image.At(27, 48), Sky()));
  // A second frame with the same broken mesh must not log again, which is why the count below is 1
  // and not 2.
  Frame("scaled_again");
  EXPECT_EQ(world.log.ErrorCount(), 1);
  EXPECT_TRUE(world.log.Contains("past the 2 vertices"));
}

// Records its calls and paints the bottom-left corner magenta over everything.
class CornerPass final : public engine::RenderPass {
 public:
  std::vector<std::string> calls;
  explicit CornerPass(std::string name) : _name(std::move(name)) {}
  // Draws nothing and only notes which camera it was called for, so the camera order can be read
  // from calls.
  void DrawInCamera(const engine::CameraView& view) override {
    calls.push_back(_name + " camera " + view.camera->name());
  }
  void DrawOverlay(glm::ivec2) override {
    calls.push_back(_name + " overlay");
    // The scissor limits the clear to 8 x 8 pixels; without it the whole frame would turn magenta.
    // Scissor and clear colour are left changed on purpose, for the test below to see whether the
    // next frame copes.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 8, 8);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  void ReleaseGpuResources() override { calls.push_back(_name + " release"); }

 private:
  std::string _name;
};

TEST_F(RenderOffscreen, PassesDrawInOrderIntoTheSameFrameAndReleaseWhenTheDeviceGoes) {
  // Far is created first but has the higher depth, so it must be drawn after Near; the names do
  // not decide the order.
  MakeCamera(world, glm::vec3(0.0f), glm::vec3(0.0f), "Far").depth = 1.0f;
  MakeCamera(world, glm::vec3(0.0f), glm::vec3(0.0f), "Near").clearFlags = engine::CameraClearFlags::Depth;
  // The renderer is given these locals by reference, so they must stay alive for as long as they
  // are registered.
  CornerPass late("late"), early("early");
  engine::Renderer& renderer = engine::RendererOf(world);
  // The number sets a pass's place in the order, not the moment it was added: the later pass is
  // registered first.
  renderer.AddPass(late, 10);
  renderer.AddPass(early, 0);
  Frame("passes");
  const Image image = Frame("passes_again");  // the pass left its scissor on: the device must undo it
  EXPECT_TRUE(Near(image.At(2, 2), {1.0f, 0.0f, 1.0f})) << "what a pass draws is in the screenshot";
  EXPECT_TRUE(Near(image.At(kWidth / 2, kHeight / 2), Sky())) << "the next frame draws everywhere again";
  // Each frame gives one call per camera and then one overlay, so two frames make 3 x 2 = 6
  // entries.
  EXPECT_EQ(early.calls, (std::vector<std::string>{"early camera Near", "early camera Far", "early overlay",
                                                   "early camera Near", "early camera Far", "early overlay"}))
      << "cameras by depth";
  EXPECT_EQ(late.calls.size(), 6u);
  // Dropping the window takes the GL device with it. The passes are still registered at this
  // point, which is how they get their release call.
  window.reset();
  EXPECT_EQ(early.calls.back(), "early release");
  EXPECT_EQ(late.calls.back(), "late release");
  // Taken out before the test ends, because the locals are destroyed then and the renderer would
  // be left holding dangling references.
  renderer.RemovePass(early);
  renderer.RemovePass(late);
}

}  // namespace
