// Headless frames place the canvas's rectangles from a plan kept between
// frames: after every kind of change to the hierarchy, a frame must leave each
// element where a full layout from scratch puts it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::UiRect;
using engine::World;
using ui_test::MakeCanvas;

constexpr double kFrame = 1.0 / 60.0;

// An element filling its parent less a margin, so where it lands depends on the parent it is placed in.
RectTransform& MakeInset(World& world, GameObject& parent, float margin, std::string name) {
  auto& rect = world.CreateGameObject(std::move(name), &parent).AddComponent<RectTransform>();
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.sizeDelta = glm::vec2(-2.0f * margin);
  return rect;
}

struct Placed {
  std::string path;
  UiRect rect;
  glm::vec3 local;
  bool operator==(const Placed&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << p.path << " rect " << p.rect.min.x << "," << p.rect.min.y << " .. " << p.rect.max.x << ","
               << p.rect.max.y << " at " << p.local.x << "," << p.local.y;
  }
};

void Collect(const GameObject& go, const std::string& prefix, std::vector<Placed>& out) {
  const std::string path = prefix + "/" + go.name();
  if (const auto* rect = go.GetComponent<RectTransform>())
    out.push_back({path, rect->rect(), go.transform().localPosition()});
  for (const engine::Transform* child : go.transform().children()) Collect(child->gameObject(), path, out);
}

std::vector<Placed> Snapshot(const World& world) {
  std::vector<Placed> out;
  for (const GameObject* root : world.rootObjects()) Collect(*root, "", out);
  return out;
}

TEST(CanvasHeadlessLayout, AFramePlacesEveryElementAsAFullLayoutDoesAfterEachChangeToTheHierarchy) {
  struct Scene {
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
         s.world.Destroy(s.b);
         s.panel.sizeDelta = {-400.0f, -400.0f};
       }},
      {"an element is destroyed with its children",
       [](Scene& s) {
         s.world.Destroy(s.b.gameObject());
         s.panel.sizeDelta = {-400.0f, -400.0f};
       }},
      {"a new element joins", [](Scene& s) { MakeInset(s.world, s.leaf.gameObject(), 1.0f, "New"); }},
      {"a hidden element changes and shows again",
       [](Scene& s) {
         s.b.gameObject().SetActive(false);
         s.world.Frame(kFrame);
         s.b.sizeDelta = {-100.0f, -100.0f};
         s.world.Frame(kFrame);
         s.b.gameObject().SetActive(true);
       }},
      {"a second canvas joins and the first one goes",
       [](Scene& s) {
         engine::Canvas& second = MakeCanvas(s.world, "Second");
         second.sortingOrder = -1;
         MakeInset(s.world, second.gameObject(), 30.0f, "OnSecond");
         s.canvas.SetEnabled(false);
         s.a.sizeDelta = {0.0f, 0.0f};
       }},
      {"the screen turns",
       [](Scene& s) {
         engine::ScreenOf(s.world) = {960, 540};
       }},
  };
  for (const Case& c : cases) {
    Scene scene;
    scene.world.Frame(kFrame);
    c.change(scene);
    scene.world.Frame(kFrame);
    scene.world.Frame(kFrame);  // what was destroyed is gone now: a stale plan would reach freed memory
    const std::vector<Placed> framed = Snapshot(scene.world);
    engine::CanvasSystemOf(scene.world).Layout(engine::ScreenOf(scene.world).size());
    EXPECT_EQ(framed, Snapshot(scene.world)) << c.what;
  }
}

}  // namespace
