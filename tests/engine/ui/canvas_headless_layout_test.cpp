// Headless frames place the canvas's rectangles from a plan kept between
// frames: after every kind of change to the hierarchy, a frame must leave each
// element where a full layout from scratch puts it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::UiRect;
using engine::World;
using ui_test::MakeButton;
using ui_test::MakeCanvas;
using ui_test::Pixels;

// One frame is a sixtieth of a second, so a loop of sixty frames covers one second and a
// half-second tween takes thirty of them.
constexpr double kFrame = 1.0 / 60.0;

// An element filling its parent less a margin, so where it lands depends on the parent it is placed in.
RectTransform& MakeInset(World& world, GameObject& parent, float margin, std::string name) {
  auto& rect = world.CreateGameObject(std::move(name), &parent).AddComponent<RectTransform>();
  // With the anchors on opposite corners of the parent, sizeDelta is a difference from the
  // parent's size: a margin of 100 gives -200, so the element is 200 narrower and 200 lower than
  // its parent.
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.sizeDelta = glm::vec2(-2.0f * margin);
  return rect;
}

struct Placed {
  std::string path;
  UiRect rect;
  glm::vec3 local;
  // The defaulted comparison has no tolerance, so a frame has to reproduce the very floats that a
  // full layout computes.
  bool operator==(const Placed&) const = default;
  // GoogleTest uses this to print a mismatch. The z of the local position is compared but not
  // printed, so two lines that look the same may still differ in depth.
  friend std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << p.path << " rect " << p.rect.min.x << "," << p.rect.min.y << " .. " << p.rect.max.x << ","
               << p.rect.max.y << " at " << p.local.x << "," << p.local.y;
  }
};

// Walks depth first. An object without a rectangle adds no entry, but its name stays in the path
// and its children are still visited, so Grouped is recorded below Panel/Group.
void Collect(const GameObject& go, const std::string& prefix, std::vector<Placed>& out) {
  const std::string path = prefix + "/" + go.name();
  if (const auto* rect = go.GetComponent<RectTransform>())
    out.push_back({path, rect->rect(), go.transform().localPosition()});
  for (const engine::Transform* child : go.transform().children()) Collect(child->gameObject(), path, out);
}

// The entries follow the order of roots and children, so two snapshots are equal when both the
// order and the values agree.
std::vector<Placed> Snapshot(const World& world) {
  std::vector<Placed> out;
  for (const GameObject* root : world.rootObjects()) Collect(*root, "", out);
  return out;
}

TEST(CanvasHeadlessLayout, AFramePlacesEveryElementAsAFullLayoutDoesAfterEachChangeToTheHierarchy) {
  struct Scene {
    // Members are initialised in the order of their declaration: the world has to come first, and
    // a parent before what is created under it.
    World world;
    engine::Canvas& canvas = MakeCanvas(world);
    RectTransform& panel = MakeInset(world, canvas.gameObject(), 100.0f, "Panel");
    RectTransform& a = MakeInset(world, panel.gameObject(), 50.0f, "A");
    RectTransform& b = MakeInset(world, panel.gameObject(), 200.0f, "B");
    RectTransform& leaf = MakeInset(world, b.gameObject(), 10.0f, "Leaf");
    GameObject& group = world.CreateGameObject("Group", &panel.gameObject());  // no rectangle of its own
    RectTransform& grouped = MakeInset(world, group, 5.0f, "Grouped");
  };
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
  };
  const Case cases[] = {
      {"an element moves under another parent",
       [](Scene& s) { s.b.transform().SetParent(&s.a.transform(), false); }},
      {"an element leaves an object without a rectangle for the canvas",
       [](Scene& s) { s.grouped.transform().SetParent(&s.canvas.transform(), false); }},
      {"an object without a rectangle gets one", [](Scene& s) { s.group.AddComponent<RectTransform>(); }},
      {"a parent's rectangle is removed",
       [](Scene& s) {
         // This destroys the RectTransform and not its object, so Leaf lives on under a parent
         // that no longer has a rectangle.
         s.world.Destroy(s.b);
         // Taking the panel from 200 to 400 below its parent's size forces what is left under it
         // to move; a placement kept from the earlier frame would then show up as a difference.
         s.panel.sizeDelta = {-400.0f, -400.0f};
       }},
      {"an element is destroyed with its children",
       [](Scene& s) {
         // Here the object itself goes, and Leaf with it.
         s.world.Destroy(s.b.gameObject());
         s.panel.sizeDelta = {-400.0f, -400.0f};
       }},
      {"a new element joins", [](Scene& s) { MakeInset(s.world, s.leaf.gameObject(), 1.0f, "New"); }},
      {"a hidden element changes and shows again",
       [](Scene& s) {
         s.b.gameObject().SetActive(false);
         s.world.Frame(kFrame);
         // The size changes while the element is hidden, and a frame passes before it shows again,
         // so the change must still be picked up when the element returns.
         s.b.sizeDelta = {-100.0f, -100.0f};
         s.world.Frame(kFrame);
         s.b.gameObject().SetActive(true);
       }},
      {"a second canvas joins and the first one goes",
       [](Scene& s) {
         engine::Canvas& second = MakeCanvas(s.world, "Second");
         // The canvas made later gets the lower order, so creation order and sorting order
         // disagree.
         second.sortingOrder = -1;
         MakeInset(s.world, second.gameObject(), 30.0f, "OnSecond");
         s.canvas.SetEnabled(false);
         // A now hangs under a disabled canvas; whatever a full layout does with it, the frame has
         // to do as well.
         s.a.sizeDelta = {0.0f, 0.0f};
       }},
      {"the screen turns",
       [](Scene& s) {
         engine::ScreenOf(s.world) = {960, 540};
       }},
  };
  for (const Case& c : cases) {
    Scene scene;
    // This frame runs on the untouched hierarchy, so the change meets a plan that already exists
    // instead of a first layout.
    scene.world.Frame(kFrame);
    c.change(scene);
    scene.world.Frame(kFrame);
    scene.world.Frame(kFrame);  // what was destroyed is gone now: a stale plan would reach freed memory
    // The copy has to be taken before the call to Layout, which places the same rectangles again;
    // afterwards there would be nothing left to compare.
    const std::vector<Placed> framed = Snapshot(scene.world);
    engine::CanvasSystemOf(scene.world).Layout(engine::ScreenOf(scene.world).size());
    EXPECT_EQ(framed, Snapshot(scene.world)) << c.what;
  }
}

// A world never drawn places no rectangles between touches; each touch lays the canvases out first, so it
// must find what a world placing them every frame finds, however the buttons moved in between.
TEST(CanvasHeadlessLayout, ATouchInAWorldNeverDrawnHitsWhatItHitsInAWorldLaidOutEveryFrame) {
  struct Scene {
    // The body runs after the members are built, so the flag is set once the hierarchy stands but
    // before the first frame.
    explicit Scene(bool neverDrawn) { engine::RendererOf(world).neverDrawn = neverDrawn; }
    World world;
    engine::Canvas& canvas = MakeCanvas(world);
    RectTransform& panel = MakeInset(world, canvas.gameObject(), 100.0f, "Panel");
    engine::Button& left = MakeButton(world, panel, {-200.0f, 0.0f}, {300.0f, 200.0f}, "Left");
    engine::Button& right = MakeButton(world, panel, {200.0f, 0.0f}, {300.0f, 200.0f}, "Right");
  };
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;  // called once a frame for a second of frames
  };
  const Case cases[] = {
      {"a button slides by its anchored position",
       [](Scene& s) {
         // After 50 frames the button has risen by 150 and spans 50 to 250 in height, above the
         // probed row at 20, so the comparison covers misses as well as hits.
         s.left.GetComponent<RectTransform>()->SetAnchoredPosition(
             s.left.GetComponent<RectTransform>()->anchoredPosition() + glm::vec2(8.0f, 3.0f));
       }},
      {"the panel the buttons are anchored in shrinks",
       [](Scene& s) { s.panel.sizeDelta -= glm::vec2(6.0f); }},
      {"a tween moves a button's transform",
       [](Scene& s) {
         // A new tween starts when none is running; starting one every frame would keep beginning
         // the half second again.
         if (!engine::TweensOf(s.world).IsTweening(&s.right.transform()))
           engine::TweenLocalPosition(s.right.transform(), {-150.0f, 40.0f, 0.0f}, 0.5f);
       }},
      {"a button hides and shows again every few frames",
       [](Scene& s) { s.right.gameObject().SetActive(s.world.frameCount() % 7 < 4); }},
  };
  for (const Case& c : cases) {
    Scene drawn(false), never(true);
    for (int frame = 0; frame < 60; ++frame) {
      // Both worlds get the same change and the same frame, which leaves the neverDrawn flag as
      // their one difference.
      for (Scene* s : {&drawn, &never}) {
        c.change(*s);
        s->world.Frame(kFrame);
      }
      // Ten frames between probes and a hiding cycle of seven share no factor, so the six probes
      // fall on six different steps of the cycle and meet the button both shown and hidden.
      if (frame % 10 != 9) continue;
      for (float x = -500.0f; x <= 500.0f; x += 50.0f) {
        const glm::vec2 at = Pixels({x, 20.0f});
        const engine::Component* a = engine::CanvasSystemOf(drawn.world).Raycast(at).target;
        const engine::Component* b = engine::CanvasSystemOf(never.world).Raycast(at).target;
        // The two targets belong to different worlds, so names are compared instead of pointers. A
        // miss counts as an empty name and must be a miss in both.
        EXPECT_EQ(a ? a->gameObject().name() : "", b ? b->gameObject().name() : "")
            << c.what << ", frame " << frame << ", x " << x;
      }
    }
  }
}

}  // namespace
