// Rect transforms and the canvas: anchors, pivot and size in the parent's
// rectangle, the anchored position kept in step with the Transform, and the
// canvas matching the screen's width so that positions under it are pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <utility>

#include "engine/data/content.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_types.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::RectTransform;
using engine::UiRect;
using engine::World;
using ui_test::MakeCanvas;
using ui_test::MakeRect;

void LayOut(World& world) {
  engine::CanvasSystemOf(world).Layout(engine::ScreenOf(world).size());
}

TEST(RectTransform, WalkthroughOfAnElementPinnedToTheTopLeftCorner) {
  World world;
  engine::Canvas& canvas = MakeCanvas(world);
  // 200 x 100 units, its top-left corner 40 units in from the left and 60 down from the top.
  RectTransform& badge = MakeRect(world, canvas, {40.0f, -60.0f}, {200.0f, 100.0f}, "Badge");
  badge.anchorMin = badge.anchorMax = {0.0f, 1.0f};
  badge.pivot = {0.0f, 1.0f};
  LayOut(world);

  // The rectangle hangs from the pivot; the Transform sits at the anchors' point plus the offset.
  EXPECT_EQ(badge.rect(), (UiRect{{0.0f, -100.0f}, {200.0f, 0.0f}}));
  EXPECT_EQ(glm::vec2(badge.transform().localPosition()), glm::vec2(-540.0f + 40.0f, 960.0f - 60.0f));
  // On the 540 x 960 screen a unit is half a pixel, and world positions under a canvas are pixels.
  EXPECT_EQ(canvas.scaleFactor(), 0.5f);
  EXPECT_EQ(glm::vec2(badge.transform().position()), glm::vec2(20.0f, 930.0f));

  // A taller phone makes the canvas taller: the badge stays 60 units (30 pixels) under the top.
  engine::ScreenOf(world) = {540, 1200};
  LayOut(world);
  EXPECT_EQ(canvas.rect().size(), glm::vec2(1080.0f, 2400.0f));
  EXPECT_EQ(glm::vec2(badge.transform().position()), glm::vec2(20.0f, 1170.0f));
}

TEST(RectTransform, AnchorsPivotAndSizeDeltaPlaceTheRectangleInItsParent) {
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    UiRect rect;      // expected, about the pivot
    glm::vec2 local;  // expected Transform position in the 400 x 200 parent (pivot at its centre)
  };
  const Case cases[] = {
      {"a fixed size at the centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 50},
       {10, 20},
       {{-50, -25}, {50, 25}},
       {10, 20}},
      {"stretched over the parent",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       {{-200, -100}, {200, 100}},
       {0, 0}},
      {"stretched with a margin",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-40, -20},
       {0, 0},
       {{-180, -90}, {180, 90}},
       {0, 0}},
      {"in the bottom-right corner",
       {1, 0},
       {1, 0},
       {1, 0},
       {50, 50},
       {-10, 10},
       {{-50, 0}, {0, 50}},
       {190, -90}},
      {"a bar along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}, {{-200, -30}, {200, 0}}, {0, 100}},
      {"the middle half, pivot at its corner",
       {0.25f, 0},
       {0.75f, 1},
       {0, 0},
       {0, 0},
       {0, 0},
       {{0, 0}, {200, 200}},
       {-100, -100}},
  };
  for (const Case& c : cases) {
    World world;
    engine::Canvas& canvas = MakeCanvas(world);
    RectTransform& parent = MakeRect(world, canvas, {0.0f, 0.0f}, {400.0f, 200.0f}, "Parent");
    RectTransform& child = MakeRect(world, parent, {0.0f, 0.0f}, c.sizeDelta, "Child");
    child.anchorMin = c.anchorMin;
    child.anchorMax = c.anchorMax;
    child.pivot = c.pivot;
    child.SetAnchoredPosition(c.anchoredPosition);
    LayOut(world);
    EXPECT_EQ(child.rect(), c.rect) << c.what;
    EXPECT_EQ(glm::vec2(child.transform().localPosition()), c.local) << c.what;
  }
}

TEST(RectTransform, ATransformMovedByCodeKeepsItsPlaceAgainstTheAnchorsWhenTheParentResizes) {
  World world;
  engine::Canvas& canvas = MakeCanvas(world);
  RectTransform& panel = MakeRect(world, canvas, {0.0f, 0.0f}, {400.0f, 200.0f}, "Panel");
  RectTransform& label = MakeRect(world, panel, {0.0f, -50.0f}, {100.0f, 40.0f}, "Label");
  label.anchorMin = label.anchorMax = {0.5f, 1.0f};
  LayOut(world);
  ASSERT_EQ(label.transform().localPosition().y, 50.0f);

  // A tween or a script moves the Transform: the anchored position follows at once.
  label.transform().SetLocalPosition({30.0f, 30.0f, 5.0f});
  EXPECT_EQ(label.anchoredPosition(), glm::vec2(30.0f, -70.0f));
  LayOut(world);  // with nothing else changed: the layout takes the new place as its own
  EXPECT_EQ(label.transform().localPosition(), glm::vec3(30.0f, 30.0f, 5.0f));

  // The panel grows; the label stays 70 units under its top edge, and z is left alone.
  panel.sizeDelta.y = 400.0f;
  LayOut(world);
  EXPECT_EQ(label.transform().localPosition(), glm::vec3(30.0f, 130.0f, 5.0f));
  EXPECT_EQ(label.anchoredPosition(), glm::vec2(30.0f, -70.0f));
}

TEST(RectTransform, ALayoutAfterAChangeToAnyOfItsInputsPlacesTheElementAsIfItWereNew) {
  // A layout that finds its inputs as it left them returns at once: each change must still be seen.
  struct Case {
    const char* what;
    std::function<void(RectTransform& element, RectTransform& parent)> change;
  };
  const Case cases[] = {
      {"nothing", [](RectTransform&, RectTransform&) {}},
      {"anchorMin",
       [](RectTransform& e, RectTransform&) {
         e.anchorMin = {0.0f, 0.25f};
       }},
      {"anchorMax",
       [](RectTransform& e, RectTransform&) {
         e.anchorMax = {1.0f, 0.5f};
       }},
      {"pivot",
       [](RectTransform& e, RectTransform&) {
         e.pivot = {0.0f, 1.0f};
       }},
      {"sizeDelta", [](RectTransform& e, RectTransform&) { e.sizeDelta.x = 70.0f; }},
      {"the anchored position",
       [](RectTransform& e, RectTransform&) {
         e.SetAnchoredPosition({-5.0f, 3.0f});
       }},
      {"the parent resized",
       [](RectTransform&, RectTransform& p) {
         p.sizeDelta = {300.0f, 500.0f};
       }},
  };
  const auto build = [](World& world) -> std::pair<RectTransform*, RectTransform*> {
    engine::Canvas& canvas = MakeCanvas(world);
    RectTransform& parent = MakeRect(world, canvas, {0.0f, 0.0f}, {400.0f, 200.0f}, "Parent");
    RectTransform& element = MakeRect(world, parent, {0.0f, 20.0f}, {50.0f, 60.0f}, "Element");
    element.anchorMin = {0.5f, 0.0f};
    return {&element, &parent};
  };
  for (const Case& c : cases) {
    World changed;
    auto [element, parent] = build(changed);
    LayOut(changed);
    c.change(*element, *parent);
    LayOut(changed);
    World fresh;
    auto [freshElement, freshParent] = build(fresh);
    c.change(*freshElement, *freshParent);
    LayOut(fresh);
    EXPECT_EQ(element->rect(), freshElement->rect()) << c.what;
    EXPECT_EQ(element->transform().localPosition(), freshElement->transform().localPosition()) << c.what;
    EXPECT_EQ(element->anchoredPosition(), freshElement->anchoredPosition()) << c.what;
  }
}

TEST(RectTransform, TheCanvasMatchesTheWidthOfEveryScreen) {
  struct Case {
    int width, height;
    float scale;         // pixels per unit
    float canvasHeight;  // units
  };
  const Case cases[] = {{540, 960, 0.5f, 1920.0f},
                        {1080, 1920, 1.0f, 1920.0f},
                        {540, 1170, 0.5f, 2340.0f},
                        {1920, 1080, 1920.0f / 1080.0f, 607.5f}};
  for (const Case& c : cases) {
    World world;
    engine::ScreenOf(world) = {c.width, c.height};
    engine::Canvas& canvas = MakeCanvas(world);
    RectTransform& corner = MakeRect(world, canvas, {0.0f, 0.0f}, {10.0f, 10.0f});
    corner.anchorMin = corner.anchorMax = corner.pivot = {1.0f, 1.0f};
    LayOut(world);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(canvas.rect().size().y, c.canvasHeight) << c.width << "x" << c.height;
    const glm::vec3 topRight = corner.transform().position();
    EXPECT_NEAR(topRight.x, static_cast<float>(c.width), 1e-3f)
        << "the top-right anchor is the screen's corner";
    EXPECT_NEAR(topRight.y, static_cast<float>(c.height), 1e-3f);
  }
}

TEST(RectTransform, ContentGivesTheAnchoredPositionAndACopyKeepsWhereTheOriginalWas) {
  engine::RegisterUiTypes();
  const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "rect_transform_content";
  std::filesystem::create_directories(root);
  {
    std::ofstream scene(root / "ui.scene.json");
    scene << R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Tag", "position": [1, 2, 3], "components": [{"type": "RectTransform",
        "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [120, 60],
        "anchoredPosition": [100, 50]}]}]}]})";
  }
  World world;
  engine::Content& content = world.SetService(std::make_unique<engine::Content>(world, root));
  content.LoadScene("ui.scene.json");
  world.Frame(1.0 / 60.0);
  RectTransform& tag = *world.Find("Canvas/Tag")->GetComponent<RectTransform>();
  EXPECT_EQ(tag.transform().localPosition(), glm::vec3(-540.0f + 100.0f, -960.0f + 50.0f, 3.0f))
      << "x and y come from the anchored position, z from the object";

  tag.transform().SetLocalPosition({-400.0f, -900.0f, 3.0f});
  engine::GameObject& copy =
      *content.Clone(tag.gameObject(), &world.Find("Canvas")->transform().gameObject());
  EXPECT_EQ(copy.GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(140.0f, 60.0f));
  EXPECT_EQ(copy.transform().localPosition(), tag.transform().localPosition());
  EXPECT_EQ(world.log.ErrorCount(), 0);
}

TEST(RectTransform, SafeAreaElementsKeepClearOfTheInsetsWhileBackgroundsFillTheScreen) {
  // A 90-pixel notch and a 60-pixel home bar on the 540 x 960 screen: 180 and 120 canvas units.
  World world;
  engine::ScreenOf(world).safeTop = 90.0f;
  engine::ScreenOf(world).safeBottom = 60.0f;
  engine::Canvas& canvas = MakeCanvas(world);
  RectTransform& screen = MakeRect(world, canvas, {0.0f, 0.0f}, {0.0f, 0.0f}, "Screen");
  screen.anchorMin = {0.0f, 0.0f};
  screen.anchorMax = {1.0f, 1.0f};
  const auto element = [&](const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                           glm::vec2 size, glm::vec2 position, bool safe) -> RectTransform& {
    RectTransform& r = MakeRect(world, screen, position, size, name);
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = pivot;
    r.safeArea = safe;
    return r;
  };
  struct Case {
    RectTransform& rect;
    float bottom, top;  // expected edges in canvas units from the canvas's bottom
  };
  const Case cases[] = {
      {element("top bar", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {400, 110}, {0, -24}, true),
       1920 - 180 - 24 - 110, 1920 - 180 - 24},
      {element("bottom button", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {700, 210}, {0, 90}, true),
       120 + 90, 120 + 90 + 210},
      {element("band", {0.0f, 0.08f}, {1.0f, 0.36f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, true), 120 + 0.08f * 1620,
       120 + 0.36f * 1620},
      {element("background", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, false), 0, 1920},
      {element("centred card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 920}, {0, 0}, false), 500,
       1420},
  };
  const auto edges = [&](const RectTransform& r) {
    const float pivotFromBottom = r.transform().position().y / canvas.scaleFactor();
    return glm::vec2(pivotFromBottom + r.rect().min.y, pivotFromBottom + r.rect().max.y);
  };
  // Drawing (the full walk) and the headless pass (rectangles only) place them alike; a picture
  // twice the screen's size scales the insets with it, so the canvas units stay the same.
  const std::pair<const char*, std::function<void()>> passes[] = {
      {"drawn",
       [&] {
         engine::CanvasSystemOf(world).Layout({540.0f, 960.0f});
       }},
      {"headless", [&] { engine::CanvasSystemOf(world).OnRender(); }},
      {"twice the size",
       [&] {
         engine::CanvasSystemOf(world).Layout({1080.0f, 1920.0f});
       }},
  };
  for (const auto& [pass, layOut] : passes) {
    layOut();
    for (const Case& c : cases) {
      const glm::vec2 got = edges(c.rect);
      EXPECT_NEAR(got.x, c.bottom, 1e-2f) << pass << ": " << c.rect.gameObject().name();
      EXPECT_NEAR(got.y, c.top, 1e-2f) << pass << ": " << c.rect.gameObject().name();
    }
  }
  EXPECT_EQ(canvas.safeRect(), (UiRect{{-540.0f, -960.0f + 120.0f}, {540.0f, 960.0f - 180.0f}}));

  // Without insets the flag changes nothing; insets taller than the screen leave the middle line.
  engine::ScreenOf(world).safeTop = engine::ScreenOf(world).safeBottom = 0.0f;
  engine::CanvasSystemOf(world).Layout({540.0f, 960.0f});
  EXPECT_NEAR(edges(cases[0].rect).y, 1920 - 24, 1e-2f);
  engine::ScreenOf(world).safeTop = engine::ScreenOf(world).safeBottom = 600.0f;
  engine::CanvasSystemOf(world).Layout({540.0f, 960.0f});
  EXPECT_EQ(canvas.safeRect().size().y, 0.0f);
}

}  // namespace
