// World-space labels in real frames from the offscreen GL context: drawn where
// the camera sees them, hidden by what stands in front, turned to the camera
// when billboarded. Skipped where no context can be had.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/world_text.h"
#include "render_test_support.h"

namespace {

using render_test::Image;
using render_test::MakeCamera;

using WorldTextOffscreen = render_test::Offscreen;

// Pixels that are clearly the label's white: far from the sky's blue and from red.
int WhitePixels(const Image& image) {
  int count = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const glm::vec3 c = image.At(x, y);
      if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++count;
    }
  return count;
}

engine::WorldText& MakeLabel(engine::World& world, glm::vec3 position, const char* text) {
  engine::GameObject& go = world.CreateGameObject("Label");
  go.transform().SetPosition(position);
  auto& label = go.AddComponent<engine::WorldText>();
  label.SetText(text);
  label.size = 1.0f;
  return label;
}

TEST_F(WorldTextOffscreen, ALabelIsDrawnWhereTheCameraLooksAndGoesWithItsObject) {
  // A label 6 m ahead of the camera covers part of the picture in its colour.
  MakeCamera(world, glm::vec3(0.0f));
  engine::WorldText& label = MakeLabel(world, {0.0f, 0.0f, 6.0f}, "88");
  const int drawn = WhitePixels(Frame("label"));
  EXPECT_GT(drawn, 40);

  // Rewritten, recoloured, disabled: each change shows in the next frame.
  label.SetText("8");
  EXPECT_LT(WhitePixels(Frame("label_shorter")), drawn);
  label.color = {1.0f, 1.0f, 1.0f, 0.0f};
  EXPECT_EQ(WhitePixels(Frame("label_clear")), 0);
  label.color = {};
  label.SetEnabled(false);
  EXPECT_EQ(WhitePixels(Frame("label_disabled")), 0);
  label.SetEnabled(true);
  label.transform().SetPosition({0.0f, 0.0f, -6.0f});
  EXPECT_EQ(WhitePixels(Frame("label_behind_the_camera")), 0);
  EXPECT_EQ(world.log.ErrorCount(), 0);
}

TEST_F(WorldTextOffscreen, ALabelReadsLeftToRightSeenAlongItsForward) {
  // An "L" has most of its ink at its left edge; read mirrored, the ink would lean right.
  MakeCamera(world, glm::vec3(0.0f));
  MakeLabel(world, {0.0f, 0.0f, 4.0f}, "L");
  const Image image = Frame("label_l");
  int left = image.width, right = -1;
  float inkX = 0.0f;
  int ink = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (const glm::vec3 c = image.At(x, y); c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) {
        left = std::min(left, x), right = std::max(right, x);
        inkX += static_cast<float>(x);
        ++ink;
      }
  ASSERT_GT(ink, 20);
  EXPECT_LT(inkX / static_cast<float>(ink), 0.5f * static_cast<float>(left + right));
}

TEST_F(WorldTextOffscreen, WhatStandsInFrontOfALabelHidesIt) {
  MakeCamera(world, glm::vec3(0.0f));
  MakeLabel(world, {0.0f, 0.0f, 6.0f}, "88");
  render_test::MakeShape(world, engine::PrimitiveType::Cube, {0.0f, 0.0f, 3.0f}, {0.9f, 0.1f, 0.1f, 1.0f})
      .transform()
      .SetLocalScale(glm::vec3(2.0f));
  EXPECT_EQ(WhitePixels(Frame("label_hidden")), 0);
}

TEST_F(WorldTextOffscreen, OnlyABillboardedLabelFacesACameraSeeingItEdgeOn) {
  // The camera looks along +x; the label's own plane holds that line, so it is seen edge-on until
  // billboarded.
  MakeCamera(world, glm::vec3(0.0f), {0.0f, 90.0f, 0.0f});
  engine::WorldText& label = MakeLabel(world, {6.0f, 0.0f, 0.0f}, "88");
  EXPECT_EQ(WhitePixels(Frame("label_edge_on")), 0);
  label.billboard = true;
  EXPECT_GT(WhitePixels(Frame("label_billboard")), 40);
}

}  // namespace
