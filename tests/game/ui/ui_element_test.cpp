// The UI element protocol: initialise once, then show and hide own objects
// and nested elements; the before-first-frame flags; PrepareForBuild.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "game/core/game_controller.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_manager.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::World;
using game::UIElement;

// An element that shows what the base caches and how often its own Initialize runs.
class Widget : public UIElement {
 public:
  int initializeCalls = 0;
  void Initialize() override {
    UIElement::Initialize();
    ++initializeCalls;  // an override's own steps run on every call
  }
  bool HasUiManager() const { return static_cast<bool>(_uiManager); }
  bool HasGameController() const { return static_cast<bool>(GameController); }
};

// An element on its own object under the canvas, with one panel it shows and hides.
struct Element {
  Widget& widget;
  RectTransform& panel;
};
Element MakeElement(World& world, engine::Component& parent, const std::string& name) {
  RectTransform& rect = ui_test::MakeRect(world, parent, {0, 0}, {100, 100}, name);
  Widget& widget = rect.gameObject().AddComponent<Widget>();
  RectTransform& panel = ui_test::MakeRect(world, rect, {0, 0}, {100, 100}, name + " Panel");
  widget.uiObjects.push_back(panel);
  return {widget, panel};
}

bool Shown(const RectTransform& rect) {
  return rect.gameObject().activeSelf();
}

TEST(UIElement, WalkthroughOfAScreenWithANestedWidget) {
  World world;
  engine::Canvas& canvas = ui_test::MakeCanvas(world);
  Element screen = MakeElement(world, canvas, "Screen");
  Element badge = MakeElement(world, screen.widget, "Badge");
  screen.widget.subUIElements.push_back(&badge.widget);

  // Not initialised: showing is ignored, and the panels keep the state the scene gave them.
  screen.widget.SetActive(true);
  EXPECT_FALSE(screen.widget.IsActive());
  EXPECT_TRUE(Shown(screen.panel));

  // Initialised: the nested widget with it, every panel hidden, nothing shown yet.
  screen.widget.gameObject().SetActive(false);
  screen.widget.Initialize();
  EXPECT_TRUE(screen.widget.gameObject().activeSelf()) << "its own object is switched on";
  EXPECT_TRUE(badge.widget.IsInitialized());
  EXPECT_FALSE(Shown(screen.panel));
  EXPECT_FALSE(Shown(badge.panel));
  EXPECT_FALSE(screen.widget.IsActive());

  // Shown, then hidden: the nested widget follows both ways.
  screen.widget.Activate();
  EXPECT_TRUE(screen.widget.IsActive());
  EXPECT_TRUE(badge.widget.IsActive());
  EXPECT_TRUE(Shown(screen.panel));
  EXPECT_TRUE(Shown(badge.panel));
  screen.widget.Deactivate();
  EXPECT_FALSE(badge.widget.IsActive());
  EXPECT_FALSE(Shown(badge.panel));
  EXPECT_TRUE(screen.widget.gameObject().activeSelf()) << "hiding never touches the element's own object";
}

TEST(UIElement, ShowingAParentShowsOnlyNestedElementsThatFollowItAndHidingHidesThemAll) {
  World world;
  engine::Canvas& canvas = ui_test::MakeCanvas(world);
  Element parent = MakeElement(world, canvas, "Parent");
  Element follower = MakeElement(world, parent.widget, "Follower");
  Element loner = MakeElement(world, parent.widget, "Loner");
  loner.widget.activateWithParent = false;
  parent.widget.subUIElements = {&follower.widget, &loner.widget};
  parent.widget.Initialize();

  parent.widget.SetActive(true);
  EXPECT_TRUE(follower.widget.IsActive());
  EXPECT_FALSE(loner.widget.IsActive());
  EXPECT_FALSE(Shown(loner.panel));

  loner.widget.SetActive(true);
  parent.widget.SetActive(false);
  EXPECT_FALSE(loner.widget.IsActive()) << "hidden with the parent whatever its flag";
  EXPECT_FALSE(Shown(loner.panel));
}

TEST(UIElement, TheBaseStepsOfInitializeRunOnce) {
  World world;
  engine::Canvas& canvas = ui_test::MakeCanvas(world);
  Element parent = MakeElement(world, canvas, "Parent");
  Element child = MakeElement(world, parent.widget, "Child");
  parent.widget.subUIElements.push_back(&child.widget);
  parent.widget.Initialize();
  parent.panel.gameObject().SetActive(true);

  parent.widget.Initialize();
  EXPECT_TRUE(Shown(parent.panel)) << "the panels are not hidden again";
  EXPECT_EQ(child.widget.initializeCalls, 1) << "nested elements are not initialised again";
  EXPECT_EQ(parent.widget.initializeCalls, 2) << "the override's own steps do run again";
}

TEST(UIElement, BeforeItsFirstFrameAnElementInitialisesAndShowsItselfWhenAsked) {
  struct Case {
    bool initOnStart, activateOnStart;
    bool initialized, active, panelShown;
  };
  const Case cases[] = {
      {false, false, false, false,
       true},  // waits for a manager or a parent; the panel keeps its stored state
      {true, false, true, false, false},
      {true, true, true, true, true},
      {false, true, false, false, true},  // asked to show, but nobody initialised it: it stays as it was
  };
  for (const Case& c : cases) {
    World world;
    engine::Canvas& canvas = ui_test::MakeCanvas(world);
    Element e = MakeElement(world, canvas, "Element");
    e.widget.initOnStart = c.initOnStart;
    e.widget.activateOnStart = c.activateOnStart;
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(e.widget.IsInitialized(), c.initialized) << c.initOnStart << c.activateOnStart;
    EXPECT_EQ(e.widget.IsActive(), c.active) << c.initOnStart << c.activateOnStart;
    EXPECT_EQ(Shown(e.panel), c.panelShown) << c.initOnStart << c.activateOnStart;
  }
}

TEST(UIElement, InitializeCachesTheSceneSingletonsThatExist) {
  World world;
  engine::Canvas& canvas = ui_test::MakeCanvas(world);
  canvas.gameObject().AddComponent<game::UIManager>();
  Element e = MakeElement(world, canvas, "Element");
  e.widget.Initialize();
  EXPECT_TRUE(e.widget.HasUiManager());
  EXPECT_FALSE(e.widget.HasGameController()) << "Request never searches or creates";
}

TEST(UIElement, PrepareForBuildRestoresTheStoredStartStateOfTheWholeTree) {
  World world;
  engine::Canvas& canvas = ui_test::MakeCanvas(world);
  Element parent = MakeElement(world, canvas, "Parent");
  Element child = MakeElement(world, parent.widget, "Child");
  parent.widget.subUIElements.push_back(&child.widget);
  parent.widget.Initialize();
  parent.widget.Activate();
  child.widget.gameObject().SetActive(false);

  parent.widget.PrepareForBuild();
  EXPECT_TRUE(child.widget.gameObject().activeSelf());
  EXPECT_FALSE(Shown(parent.panel));
  EXPECT_FALSE(Shown(child.panel));
  EXPECT_TRUE(parent.widget.IsActive()) << "the state flags are left alone";
  EXPECT_TRUE(parent.widget.IsInitialized());
}

}  // namespace
