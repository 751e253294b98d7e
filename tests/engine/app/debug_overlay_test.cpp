// The debug overlay: which components get OnGUI, when the overlay starts at
// all, and that what it draws lands over the canvas in the picture.
#include <gtest/gtest.h>

#include <imgui.h>

#include <string>
#include <vector>

#include "engine/app/debug_overlay.h"
#include "engine/core/app_settings.h"
#include "engine/ui/image.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::World;

// Records its OnGUI calls and, when asked, paints a square into the overlay.
class GuiProbe : public engine::Component {
 public:
  std::vector<std::string>* calls = nullptr;
  bool paint = false;
  void OnGUI() override {
    if (calls) calls->push_back(name());
    if (paint) ImGui::GetBackgroundDrawList()->AddRectFilled({20, 20}, {60, 60}, IM_COL32(255, 0, 255, 255));
  }
};
class DerivedProbe final : public GuiProbe {};  // inherits an override: still a user
class NoGui final : public engine::Component {};

TEST(OnGUIHook, OnlyLiveStartedOverridersAreCalledInCreationOrder) {
  World world;
  std::vector<std::string> calls;
  auto& first = world.CreateGameObject("first").AddComponent<GuiProbe>();
  world.CreateGameObject("plain").AddComponent<NoGui>();
  auto& second = world.CreateGameObject("second").AddComponent<DerivedProbe>();
  first.calls = second.calls = &calls;
  EXPECT_FALSE(world.HasOnGUIUsers()) << "not before their Start";
  world.RunOnGUI();
  EXPECT_TRUE(calls.empty());

  world.Frame(1.0 / 60.0);
  EXPECT_TRUE(world.HasOnGUIUsers());
  world.RunOnGUI();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

  calls.clear();
  first.SetEnabled(false);
  second.gameObject().SetActive(false);
  EXPECT_FALSE(world.HasOnGUIUsers());
  world.RunOnGUI();
  EXPECT_TRUE(calls.empty());

  second.gameObject().SetActive(true);
  world.Destroy(second.gameObject());
  world.Frame(1.0 / 60.0);
  world.RunOnGUI();  // the freed one is gone from the list, not called through a dangling pointer
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(world.HasOnGUIUsers());
}

TEST(OnGUIHook, AWorldOfComponentsWithoutOverridesNeverWantsTheOverlay) {
  World world;
  for (int i = 0; i < 3; ++i) world.CreateGameObject().AddComponent<NoGui>();
  world.Frame(1.0 / 60.0);
  EXPECT_FALSE(world.HasOnGUIUsers());
}

// An opaque canvas over the whole target, so the overlay must be drawn after it to be seen.
class DebugOverlayPicture : public render_test::Offscreen {
 protected:
  static constexpr glm::vec3 kCanvasColour{0.0f, 1.0f, 0.0f};
  void SetUp() override {
    Offscreen::SetUp();
    if (IsSkipped()) return;
    render_test::MakeCamera(world, {0, 0, -10});
    engine::Canvas& canvas = ui_test::MakeCanvas(world);
    ui_test::MakeImage(world, canvas, {0, 0}, {4000, 4000}).color = {0.0f, 1.0f, 0.0f, 1.0f};
  }
};

TEST_F(DebugOverlayPicture, WithoutDebugOrOnGUIUsersTheOverlayIsNeverMade) {
  const render_test::Image frame = Frame("overlay_none");
  EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
  EXPECT_TRUE(render_test::Near(frame.At(10, 10), kCanvasColour));
}

TEST_F(DebugOverlayPicture, OnGUIDrawsOverTheCanvasOncePerFrame) {
  std::vector<std::string> calls;
  auto& probe = world.CreateGameObject("probe").AddComponent<GuiProbe>();
  probe.calls = &calls;
  probe.paint = true;
  const render_test::Image frame = Frame("overlay_probe");  // its Start comes before the frame's drawing
  EXPECT_EQ(calls.size(), 1u);
  Frame("overlay_probe_again");
  EXPECT_EQ(calls.size(), 2u);
  // Overlay (40, 40) from the top-left is pixel (40, height - 40) with y up.
  EXPECT_TRUE(render_test::Near(frame.At(40, kHeight - 40), {1.0f, 0.0f, 1.0f}));
  EXPECT_TRUE(render_test::Near(frame.At(80, 20), kCanvasColour)) << "the rest is the canvas";
}

TEST_F(DebugOverlayPicture, DebugShowsTheStatsWindowInTheBottomLeftCorner) {
  engine::AppSettingsOf(world).debugBuild = true;
  Frame("overlay_stats_sizing");  // a new window measures itself during its first frame, unseen
  const render_test::Image frame = Frame("overlay_stats");
  EXPECT_NE(ImGui::GetCurrentContext(), nullptr);
  int covered = 0;
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 60; ++x) covered += render_test::Near(frame.At(x, y), kCanvasColour) ? 0 : 1;
  EXPECT_GT(covered, 500) << "the stats window's background covers the corner";
  EXPECT_TRUE(render_test::Near(frame.At(kWidth / 2, kHeight - 10), kCanvasColour)) << "the top stays clear";
}

}  // namespace
