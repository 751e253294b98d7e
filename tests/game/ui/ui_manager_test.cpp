// The canvas manager: it initialises the canvas's direct child elements and
// leaves touches to the buttons alone.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas_system.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_manager.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::World;
using game::UIElement;
using game::UIManager;

// The element keeps its default flags, so it does not initialise itself on its first frame;
// something else has to call Initialize on it.
UIElement& MakeElement(World& world, engine::Component& parent, const char* name) {
  return ui_test::MakeRect(world, parent, {0, 0}, {100, 100}, name).gameObject().AddComponent<UIElement>();
}

TEST(UIManager, WalkthroughOfTheCanvasManagerStartingTheScreens) {
  World world;
  engine::Canvas& canvas = ui_test::MakeCanvas(world);
  UIManager& manager = canvas.gameObject().AddComponent<UIManager>();
  UIElement& start = MakeElement(world, canvas, "Start Screen");
  UIElement& end = MakeElement(world, canvas, "End Screen");
  ui_test::MakeRect(world, canvas, {0, 0}, {10, 10}, "Plain Object");  // no element: skipped
  // Its parent, the start screen, is initialised, but this widget was never added to that screen's
  // subUIElements, so the call does not reach it.
  UIElement& deep = MakeElement(world, start, "Deep Widget");          // not a direct child
  // An inactive screen must still be found by the manager, or it would stay uninitialised and
  // could not be shown later.
  end.gameObject().SetActive(false);

  world.Frame(1.0 / 60.0);
  EXPECT_TRUE(start.IsInitialized());
  EXPECT_TRUE(end.IsInitialized());
  EXPECT_TRUE(end.gameObject().activeSelf()) << "initialising switches the element's object on";
  EXPECT_FALSE(deep.IsInitialized()) << "deeper elements come through their parents or initOnStart";
  EXPECT_EQ(manager.mainCanvas.get(), &canvas);
  EXPECT_EQ(UIManager::Request(world), &manager);
}

TEST(UIManager, AfterItStartsOnlyButtonsTakeTouches) {
  World world;
  engine::Canvas& canvas = ui_test::MakeCanvas(world);
  canvas.gameObject().AddComponent<UIManager>();
  engine::Image& backdrop = ui_test::MakeImage(world, canvas, {0, 0}, {800, 800}, "Backdrop");
  engine::Image& hidden = ui_test::MakeImage(world, canvas, {0, 0}, {800, 800}, "Hidden Panel");
  // The button is 100 units high and placed at y = 300, so it stays clear of (0, 0). A touch there
  // can meet only the large images, while one at (0, 300) meets the button as well.
  engine::Button& button = ui_test::MakeButton(world, canvas, {0, 300}, {200, 100});
  engine::Image& face = *button.GetComponent<engine::Image>();
  // Every flag is set by hand first, so a flag found false after the frame was cleared by the
  // manager and was not simply a default.
  for (engine::Image* image : {&backdrop, &hidden, &face}) image->raycastTarget = true;
  hidden.gameObject().SetActive(false);
  engine::CanvasSystem& system = engine::CanvasSystemOf(world);
  // This has to hold before the frame runs; otherwise the same point reporting no target
  // afterwards would prove nothing.
  ASSERT_TRUE(system.IsOverTouchTarget(ui_test::Pixels({0, 0})))
      << "the backdrop blocks before the manager starts";

  world.Frame(1.0 / 60.0);
  EXPECT_FALSE(backdrop.raycastTarget);
  EXPECT_FALSE(hidden.raycastTarget) << "inactive graphics too";
  EXPECT_TRUE(face.raycastTarget) << "a graphic on a button object keeps its flag";
  EXPECT_FALSE(system.IsOverTouchTarget(ui_test::Pixels({0, 0})));
  EXPECT_TRUE(system.IsOverTouchTarget(ui_test::Pixels({0, 300})));
}

}  // namespace
