// The canvas drawn for real: the sample scene rendered offscreen at 270 x 480
// and probed pixel by pixel, plus what batching, masks and groups do to a
// picture. Skipped where no GL context can be had.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/window.h"
#include "engine/data/content.h"
#include "engine/render/screenshot.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_types.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using Picture = render_test::Image;

constexpr int kWidth = 270;
constexpr int kHeight = 480;

glm::vec3 Rgb(const char* hex) {
  const unsigned long v = std::stoul(hex + 1, nullptr, 16);
  return glm::vec3((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF) / 255.0f;
}
bool Near(glm::vec3 a, glm::vec3 b) {
  return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(3.5f / 255.0f)));
}

class CanvasRender : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterUiTypes();
    world.log.SetEcho(false);
    window = engine::Window::OpenOffscreen(world, kWidth, kHeight);
    if (!window)
      GTEST_SKIP() << "no offscreen GL context (run with SDL_VIDEODRIVER=offscreen and Mesa installed)";
  }

  Picture Frame(const std::string& name) {
    world.Frame(1.0 / 60.0);
    const std::filesystem::path png = std::filesystem::path(testing::TempDir()) / ("canvas_" + name + ".png");
    EXPECT_TRUE(engine::SaveScreenshot(world, png, kWidth, kHeight));
    return render_test::LoadPng(png);
  }

  // The pixel under a point given from the centre of an object's rectangle, in
  // its own units: under a canvas, world positions are screen pixels.
  glm::vec3 At(const Picture& picture, const std::string& path, glm::vec2 fromCentre) {
    const engine::GameObject* go = world.Find(path);
    EXPECT_NE(go, nullptr) << path;
    if (!go) return glm::vec3(-1.0f);
    const glm::vec2 local = go->GetComponent<engine::RectTransform>()->rect().center() + fromCentre;
    return picture.At(go->transform().TransformPoint({local, 0.0f}));
  }

  // How many pixels lean to `color` rather than to `ground` in a band of an
  // object's rectangle, from `from` to `to` of its width.
  int Count(const Picture& picture, const std::string& path, glm::vec3 color, glm::vec3 ground, float from,
            float to) {
    const engine::GameObject& go = *world.Find(path);
    const engine::UiRect rect = go.GetComponent<engine::RectTransform>()->rect();
    const glm::vec3 lo = go.transform().TransformPoint({rect.min, 0.0f});
    const glm::vec3 hi = go.transform().TransformPoint({rect.max, 0.0f});
    int count = 0;
    for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
      for (int x = static_cast<int>(glm::mix(lo.x, hi.x, from));
           x < static_cast<int>(glm::mix(lo.x, hi.x, to)); ++x) {
        const glm::vec3 c = picture.At(x, y);
        if (glm::distance(c, color) < glm::distance(c, ground)) ++count;
      }
    return count;
  }

  engine::World world;  // before the window, which must not outlive it
  std::unique_ptr<engine::Window> window;
};

// The walkthrough: the shipped sample, as a player would see it. Each tile's
// fill is probed where it must show its colour and where it must let the tile
// through; the labels are found by their colour on the side their alignment
// puts them; the list is cut off at the mask's edge.
TEST_F(CanvasRender, TheSampleShowsEveryFillModeTextSizesAndAMaskedList) {
  world.SetService(std::make_unique<engine::Content>(world, DRAGRACE_SOURCE_CONTENT_DIR))
      .LoadScene("samples/canvas.scene.json");
  const Picture picture = Frame("sample");
  ASSERT_EQ(picture.width, kWidth);
  ASSERT_EQ(picture.height, kHeight);
  EXPECT_EQ(world.log.ErrorCount(), 0);

  const glm::vec3 tile = Rgb("#2B3142");
  struct Probe {
    const char* tile;
    glm::vec2 filled;  // in the 240 x 240 fill, from its centre
    glm::vec2 empty;
    const char* color;
  };
  const Probe probes[] = {
      {"Horizontal", {-80, 0}, {90, 0}, "#FF8C42"},       // from the left, 65 %
      {"Vertical", {0, -80}, {0, 80}, "#3DDC84"},         // from the bottom, 40 %
      {"Radial360", {100, 0}, {-100, 0}, "#2EC4F6"},      // a ring from the top, clockwise, 70 %
      {"Radial360", {0, -100}, {0, 0}, "#2EC4F6"},        // ... which has a hole
      {"Radial180", {20, 60}, {90, -90}, "#E84DCB"},      // from the left over the top, 70 % of a half turn
      {"Radial90", {-100, 100}, {100, -100}, "#FFD23F"},  // from the bottom-left corner, up first
      {"Circle", {40, 69}, {40, -69}, "#F25757"},         // from the right, counter-clockwise, 35 %
      {"Circle", {0, 100}, {110, 110}, "#F25757"},        // the corner lies outside the circle
  };
  for (const Probe& p : probes) {
    const std::string fill = std::string("Canvas/Fills/") + p.tile + "/Fill";
    EXPECT_TRUE(Near(At(picture, fill, p.filled), Rgb(p.color)))
        << p.tile << " filled at " << p.filled.x << "," << p.filled.y;
    EXPECT_TRUE(Near(At(picture, fill, p.empty), tile))
        << p.tile << " empty at " << p.empty.x << "," << p.empty.y;
  }

  const glm::vec3 background = Rgb("#1B1F2A");
  struct Label {
    const char* path;
    const char* color;
    float emptyFrom, emptyTo;  // a band of the rectangle's width the alignment keeps clear
  };
  const Label labels[] = {
      {"Canvas/Small Text", "#AEB6C8", 0.95f, 1.0f},   // left-aligned, wrapped before the right edge
      {"Canvas/Medium Text", "#FFD23F", 0.0f, 0.15f},  // centred
      {"Canvas/Large Text", "#3DDC84", 0.0f, 0.3f},    // right-aligned
  };
  for (const Label& l : labels) {
    EXPECT_GT(Count(picture, l.path, Rgb(l.color), background, 0.0f, 1.0f), 40) << l.path << " shows";
    EXPECT_EQ(Count(picture, l.path, Rgb(l.color), background, l.emptyFrom, l.emptyTo), 0)
        << l.path << " is aligned";
  }

  EXPECT_TRUE(Near(At(picture, "Canvas/List/Content/Item 1", {0, 0}), Rgb("#3A86FF")));
  EXPECT_TRUE(Near(At(picture, "Canvas/List/Content/Item 4", {0, 30}), Rgb("#8338EC")))
      << "the upper half is inside";
  EXPECT_TRUE(Near(At(picture, "Canvas/List/Content/Item 4", {0, -30}), background))
      << "the lower half is cut off";
  EXPECT_TRUE(Near(At(picture, "Canvas/Button", {-180, 0}), Rgb("#2EC4B6")));
}

}  // namespace
