// Camera conversions between world, screen and viewport, the frustum's edges,
// screen rays, and which camera is the main one.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "render_test_support.h"

namespace {

using engine::Camera;
using engine::World;
using render_test::MakeCamera;

// Compares each axis on its own with an absolute tolerance. The checks are non-fatal, so one call
// can report all three axes, each labelled with the text in what.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The walkthrough: a camera at the origin looking down the strip (+z) sees a
// point straight ahead in the middle of the screen, at its distance.
TEST(CameraConversions, APointStraightAheadIsInTheMiddleOfTheScreenAtItsDistance) {
  World world;
  Camera& camera = MakeCamera(world, glm::vec3(0.0f));
  const glm::vec3 screen = camera.WorldToScreenPoint({0.0f, 0.0f, 12.0f});
  // The middle is 270, 480 because the world's screen is 540 x 960 without being set here. The
  // third component is a distance in world units, not a depth scaled to 0..1.
  ExpectNear(screen, {270.0f, 480.0f, 12.0f}, 1e-3f, "straight ahead");
  ExpectNear(camera.WorldToViewportPoint({0.0f, 0.0f, 12.0f}), {0.5f, 0.5f, 12.0f}, 1e-5f, "viewport");
}

TEST(CameraConversions, WorldPointsRoundTripThroughScreenAndViewport) {
  struct Pose {
    glm::vec3 position;
    glm::vec3 euler;
    float fieldOfView;
    glm::ivec2 screen;
  };
  const Pose poses[] = {
      {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 60.0f, {540, 960}},
      {{1.5f, 4.0f, -6.0f}, {18.0f, 0.0f, 0.0f}, 55.0f, {540, 960}},
      {{-3.0f, 2.0f, 10.0f}, {-10.0f, 135.0f, 5.0f}, 75.0f, {1080, 1920}},
      {{0.0f, 1.0f, 0.0f}, {0.0f, -90.0f, 0.0f}, 30.0f, {960, 540}},
  };
  // In the camera's own frame (right, up, forward), so every point is in front.
  const glm::vec3 local[] = {
      {0.0f, 0.0f, 5.0f}, {2.0f, -1.0f, 7.5f}, {-4.0f, 3.0f, 30.0f}, {0.3f, 0.2f, 0.5f}};
  for (const Pose& pose : poses) {
    World world;
    // The conversions depend on the pixel size held by the world's screen, so each pose sets its
    // own; the last one is wider than it is tall.
    engine::ScreenOf(world) = {pose.screen.x, pose.screen.y};
    Camera& camera = MakeCamera(world, pose.position, pose.euler);
    camera.fieldOfView = pose.fieldOfView;
    for (const glm::vec3& l : local) {
      // Only rotation and translation are applied, no scale, so l.z is by construction the
      // distance along forward that screen.z has to give back.
      const glm::vec3 world_ = pose.position + camera.transform().rotation() * l;
      const glm::vec3 screen = camera.WorldToScreenPoint(world_);
      EXPECT_NEAR(screen.z, l.z, 1e-3f) << "screen z is the distance along the camera's forward";
      // The way back needs z as well as x and y: a pixel alone fixes a line of world points, not a
      // single one.
      ExpectNear(camera.ScreenToWorldPoint(screen), world_, 2e-3f, "world -> screen -> world");
      ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world_)), world_, 2e-3f,
                 "world -> viewport -> world");
      ExpectNear(camera.ViewportToScreenPoint(camera.ScreenToViewportPoint(screen)), screen, 1e-3f,
                 "screen -> viewport -> screen");
    }
  }
}

TEST(CameraConversions, TheFrustumCornersAreTheViewportCornersWithYUpFromTheBottom) {
  World world;
  Camera& camera = MakeCamera(world, {2.0f, 1.0f, 0.0f});
  camera.fieldOfView = 60.0f;
  const float d = 20.0f;
  // fieldOfView is the full vertical angle, so half of 60 degrees is used: tan(30) x 20 = 11.55
  // units above the axis. The width follows from the aspect ratio: 11.55 x 540 / 960 = 6.50.
  const float halfHeight = std::tan(glm::radians(30.0f)) * d;
  const float halfWidth = halfHeight * 540.0f / 960.0f;
  const glm::vec3 eye{2.0f, 1.0f, 0.0f};
  struct Case {
    glm::vec3 offset;
    glm::vec2 viewport;
  };
  const Case cases[] = {
      {{-halfWidth, -halfHeight, d}, {0.0f, 0.0f}},   // bottom-left
      {{halfWidth, halfHeight, d}, {1.0f, 1.0f}},     // top-right
      {{-halfWidth, halfHeight, d}, {0.0f, 1.0f}},    // top-left
      {{0.0f, halfHeight * 0.5f, d}, {0.5f, 0.75f}},  // above the centre line is higher up the screen
  };
  // The camera is not rotated, so the offsets can be added to the eye along the world axes. In the
  // last case half of halfHeight lands at 0.5 + 0.5 x 0.5 = 0.75.
  for (const Case& c : cases)
    ExpectNear(camera.WorldToViewportPoint(eye + c.offset), {c.viewport, d}, 1e-4f, "viewport corner");
  // The top edge is the full height, 960, not the index of the last row. The tolerance is wider
  // than above because one viewport unit is 960 pixels here.
  EXPECT_NEAR(camera.WorldToScreenPoint(eye + glm::vec3(halfWidth, halfHeight, d)).y, 960.0f, 1e-2f);
}

TEST(CameraConversions, PointsBehindTheCameraHaveANegativeDepth) {
  World world;
  Camera& camera = MakeCamera(world, {0.0f, 0.0f, 5.0f}, {0.0f, 180.0f, 0.0f});  // looking down -z
  // Seen from z = 5 looking down -z, the point at z = 10 is 5 units behind the camera and the
  // origin is 5 units in front.
  EXPECT_LT(camera.WorldToScreenPoint({0.0f, 0.0f, 10.0f}).z, 0.0f);
  EXPECT_NEAR(camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f}).z, 5.0f, 1e-4f);
}

TEST(CameraConversions, ScreenRaysStartOnTheNearPlaneAndRunThroughThePixel) {
  World world;
  Camera& camera = MakeCamera(world, {0.0f, 3.0f, -4.0f}, {20.0f, 10.0f, 0.0f});
  const engine::Ray centre = camera.ScreenPointToRay({270.0f, 480.0f});
  ExpectNear(centre.direction, camera.transform().forward(), 1e-5f, "the middle ray is the forward");
  ExpectNear(centre.origin,
             camera.transform().position() + camera.transform().forward() * camera.nearClipPlane, 1e-5f,
             "from the near plane");
  const engine::Ray corner = camera.ScreenPointToRay({540.0f, 0.0f});
  // Whatever the distance along the ray, the point must project back to the pixel the ray came
  // from. The depth is not compared with 25, since away from the middle the distance along a ray
  // differs from the distance along forward.
  const glm::vec3 hit = camera.WorldToScreenPoint(corner.GetPoint(25.0f));
  EXPECT_NEAR(hit.x, 540.0f, 1e-2f);
  EXPECT_NEAR(hit.y, 0.0f, 1e-2f);
}

TEST(CameraMain, IsTheFirstEnabledCameraTaggedMainCameraElseTheFirstEnabled) {
  World world;
  EXPECT_EQ(Camera::Main(world), nullptr) << "no camera yet";
  Camera& plain = MakeCamera(world, glm::vec3(0.0f), glm::vec3(0.0f), "Plain");
  EXPECT_EQ(Camera::Main(world), &plain) << "nothing tagged: the first";
  Camera& tagged = MakeCamera(world, glm::vec3(0.0f), glm::vec3(0.0f), "Tagged");
  // The tag sits on the game object, not on the camera, and outranks creation order: the tagged
  // camera was made second.
  tagged.gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(world), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::Main(world), &plain) << "a disabled camera is never the main one";
  // Switching off the whole object rules a camera out just as disabling the component does. With
  // both cameras out the answer is null again.
  plain.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
