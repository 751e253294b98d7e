// What one canvas frame draws, read from its mesh (no GPU needed): hierarchy
// order, few batches for a whole HUD, group alpha and button tints applied to
// the drawn colour only, and nothing at all for what cannot be seen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/input/touch_input.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::Canvas;
using engine::Color;
using engine::Image;
using engine::World;
using ui_test::MakeCanvas;
using ui_test::MakeImage;

// Lays out and reads the mesh without running a frame, so input and time stand still and the
// result reflects the state as it is now. The reference points into the world's canvas system and
// must not outlive the world.
const engine::UiMesh& Draw(World& world) {
  engine::CanvasSystem& system = engine::CanvasSystemOf(world);
  system.Layout(engine::ScreenOf(world).size());
  return system.mesh();
}

// A quad has four vertices in a row, so quad 2 starts at vertex 8. Its first corner stands for the
// whole quad, with the bytes scaled to the range 0 to 1.
glm::vec4 QuadColor(const engine::UiMesh& mesh, int quad) {
  const std::uint8_t* c = mesh.vertices()[static_cast<std::size_t>(quad) * 4].color;
  return glm::vec4(c[0], c[1], c[2], c[3]) / 255.0f;
}

bool Near(glm::vec4 a, glm::vec4 b) {
  return glm::all(glm::lessThan(glm::abs(a - b), glm::vec4(1.0f / 255.0f)));
}

TEST(CanvasMesh, WalkthroughOfTheDrawOrder) {
  // Depth first in hierarchy order: a parent, then its children, then its next sibling.
  World world;
  Canvas& canvas = MakeCanvas(world);
  Image& first = MakeImage(world, canvas, {0, 0}, {100, 100}, "First");
  Image& second = MakeImage(world, canvas, {0, 0}, {100, 100}, "Second");
  // The child is made last but expected second, which tells hierarchy order from creation order.
  Image& child = MakeImage(world, first, {0, 0}, {50, 50}, "Child of first");
  first.color = {1, 0, 0, 1};
  child.color = {0, 1, 0, 1};
  second.color = {0, 0, 1, 1};
  const engine::UiMesh& mesh = Draw(world);
  // An assertion that stops the test, because the lines below index quads that would not exist if
  // the count were lower.
  ASSERT_EQ(mesh.quadCount(), 3);
  EXPECT_EQ(QuadColor(mesh, 0), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(QuadColor(mesh, 1), glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(QuadColor(mesh, 2), glm::vec4(0, 0, 1, 1));

  // Moving an object among its siblings moves it in the picture.
  second.transform().SetSiblingIndex(0);
  EXPECT_EQ(QuadColor(Draw(world), 0), glm::vec4(0, 0, 1, 1));

  // Quads land where the layout put them, one pixel wider on each side for the smoothed edge.
  const engine::UiVertex& corner = Draw(world).vertices()[4];
  // Second now comes first, so vertex 4 opens the quad of First: 100 units wide around the centre,
  // its lower corner is at -50, -50, less the one pixel of edge.
  EXPECT_EQ(corner.position, ui_test::Pixels({-50, -50}) - glm::vec2(1.0f));
}

TEST(CanvasMesh, AWholeHudIsFewBatches) {
  World world;
  Canvas& canvas = MakeCanvas(world);
  for (int i = 0; i < 40; ++i) MakeImage(world, canvas, {0, 20 * i}, {300, 60});
  for (int i = 0; i < 20; ++i) {
    engine::Text& label =
        ui_test::MakeRect(world, canvas, {0, -20 * i}, {400, 60}).gameObject().AddComponent<engine::Text>();
    // Two characters make two quads, hence the factor of 2 in the count below.
    label.SetText("12");
  }
  EXPECT_EQ(Draw(world).batches().size(), 2u) << "one for the shapes, one for the text";
  EXPECT_EQ(Draw(world).quadCount(), 40 + 20 * 2);

  // An image with a texture of its own needs its own batch, and so does a clipped branch.
  Image& photo = MakeImage(world, canvas, {0, 0}, {100, 100}, "Photo");
  photo.texture = std::make_shared<engine::Texture>(2, 2);
  // Index 10 puts the photo among the shapes and splits them: ten shapes, the photo, thirty
  // shapes, the text and the clipped image make five batches.
  photo.transform().SetSiblingIndex(10);
  engine::RectTransform& window = ui_test::MakeRect(world, canvas, {0, 0}, {200, 200}, "Window");
  window.gameObject().AddComponent<engine::Mask>();
  MakeImage(world, window, {0, 0}, {400, 400}, "Clipped");
  const engine::UiMesh& mesh = Draw(world);
  ASSERT_EQ(mesh.batches().size(), 5u);
  EXPECT_EQ(mesh.batches()[1].texture, photo.texture.get());
  EXPECT_EQ(mesh.batches()[1].quadCount, 1);
  EXPECT_TRUE(mesh.batches()[4].clip.enabled);
  // The clip is the rectangle of the 200-unit window, not that of the 400-unit image inside it.
  EXPECT_EQ(mesh.batches()[4].clip.pixels,
            (engine::UiRect{ui_test::Pixels({-100, -100}), ui_test::Pixels({100, 100})}));
}

TEST(CanvasMesh, GroupsFadeAndButtonsTintTheDrawnColourButNeverTheGraphics) {
  World world;
  Canvas& canvas = MakeCanvas(world);
  engine::RectTransform& outer = ui_test::MakeRect(world, canvas, {0, 0}, {500, 500}, "Outer");
  engine::RectTransform& inner = ui_test::MakeRect(world, outer, {0, 0}, {400, 400}, "Inner");
  // Both groups lie above the button, one inside the other, so the face is drawn at 0.5 * 0.5 =
  // 0.25 of its own alpha.
  outer.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  engine::CanvasGroup& innerGroup = inner.gameObject().AddComponent<engine::CanvasGroup>();
  innerGroup.alpha = 0.5f;
  engine::Button& button = ui_test::MakeButton(world, inner, {0, 0}, {200, 100});
  Image& face = *button.GetComponent<Image>();
  face.color = {0.8f, 0.6f, 0.4f, 1.0f};
  button.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
  button.disabledColor = {1.0f, 1.0f, 1.0f, 0.5f};

  EXPECT_TRUE(Near(QuadColor(Draw(world), 0), {0.8f, 0.6f, 0.4f, 0.25f}))
      << "alphas of nested groups multiply";
  engine::TouchInputOf(world).PressDown(0, ui_test::Pixels({0, 0}));
  // The press reaches the button during a frame; Draw alone would still show the face untinted.
  world.Frame(1.0 / 60.0);
  // The tint multiplies the colour channel by channel, 0.8 * 0.5 = 0.4, and leaves the alpha at
  // 0.25 because pressedColor is opaque.
  EXPECT_TRUE(Near(QuadColor(Draw(world), 0), {0.4f, 0.3f, 0.2f, 0.25f})) << "held: pressedColor";
  // The finger is still down, yet the disabled tint takes over, and without another frame: its
  // alpha of 0.5 on top of the groups' 0.25 gives 0.125.
  innerGroup.interactable = false;
  EXPECT_TRUE(Near(QuadColor(Draw(world), 0), {0.8f, 0.6f, 0.4f, 0.125f}))
      << "not interactable: disabledColor";
  // Compared exactly: a tint written back into the image would build up with repeated drawing.
  EXPECT_EQ(face.color, (Color{0.8f, 0.6f, 0.4f, 1.0f}));
}

TEST(CanvasMesh, WhatCannotBeSeenIsNotDrawn) {
  struct Case {
    const char* what;
    std::function<void(World&, Image&)> hide;
  };
  const Case cases[] = {
      {"an empty fill",
       [](World&, Image& i) { i.fillMethod = engine::FillMethod::Radial360, i.fillAmount = 0.0f; }},
      {"no opacity", [](World&, Image& i) { i.color.a = 0.0f; }},
      {"no width", [](World&, Image& i) { i.GetComponent<engine::RectTransform>()->sizeDelta.x = 0.0f; }},
      {"an inactive object", [](World&, Image& i) { i.gameObject().SetActive(false); }},
      {"a disabled image", [](World&, Image& i) { i.SetEnabled(false); }},
      {"a group faded out",
       [](World&, Image& i) { i.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.0f; }},
      {"a mask that hides its own graphic",
       [](World&, Image& i) { i.gameObject().AddComponent<engine::Mask>().showMaskGraphic = false; }},
  };
  for (const Case& c : cases) {
    // A new world per case keeps one way of hiding from covering for another.
    World world;
    Canvas& canvas = MakeCanvas(world);
    Image& image = MakeImage(world, canvas, {0, 0}, {100, 100});
    c.hide(world, image);
    // Zero quads is stricter than an invisible picture: a fully transparent quad left in the mesh
    // would fail here.
    EXPECT_EQ(Draw(world).quadCount(), 0) << c.what;
  }
}

}  // namespace
