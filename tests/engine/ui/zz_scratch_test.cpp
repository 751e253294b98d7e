#include <gtest/gtest.h>
#include <epoxy/gl.h>
#include <chrono>
#include <cmath>
#include "engine/app/window.h"
#include "engine/ui/ui_types.h"
#include "engine/ui/canvas_system.h"
#include "tests/engine/ui/ui_test_support.h"
double Measure(bool hud, int elements) {
  engine::World world;
  world.log.SetEcho(false);
  auto window = engine::Window::OpenOffscreen(world, 540, 960);
  if (!window) return -1;
  engine::Canvas& canvas = ui_test::MakeCanvas(world);
  if (hud) {
    engine::Image& dial = ui_test::MakeImage(world, canvas, {0, -500}, {700, 700}, "Dial");
    dial.shape = engine::ImageShape::Circle; dial.color = {0.1f,0.1f,0.1f,0.8f};
    for (int i = 0; i < elements - 10; ++i) {
      float a = -85.0f + 170.0f * i / (elements - 10);
      engine::Image& tick = ui_test::MakeImage(world, dial, {300 * std::sin(glm::radians(a)), 300 * std::cos(glm::radians(a))}, {8, i % 10 == 0 ? 60.0f : 30.0f});
      tick.transform().SetLocalEulerAngles({0, 0, -a});
    }
    engine::Image& zone = ui_test::MakeImage(world, dial, {0, 0}, {680, 680}, "Zone");
    zone.shape = engine::ImageShape::Ring; zone.fillMethod = engine::FillMethod::Radial360; zone.fillOrigin = engine::FillOrigin::Top; zone.fillAmount = 0.1f; zone.color={0,1,0,1};
    for (int i = 0; i < 6; ++i) {
      auto& t = ui_test::MakeRect(world, canvas, {0, 600 - i * 100.0f}, {600, 80}).gameObject().AddComponent<engine::Text>();
      t.SetText("Speed 123"); t.fontSize = 64;
    }
    ui_test::MakeButton(world, canvas, {0, 800}, {400, 120});
  }
  for (int i = 0; i < 30; ++i) world.Frame(1.0/60.0);
  glFinish();
  auto t0 = std::chrono::steady_clock::now();
  const int n = 200;
  for (int i = 0; i < n; ++i) { world.Frame(1.0/60.0); glFinish(); }
  auto t1 = std::chrono::steady_clock::now();
  printf("quads %d batches %zu\n", engine::CanvasSystemOf(world).mesh().quadCount(), engine::CanvasSystemOf(world).mesh().batches().size());
  return std::chrono::duration<double, std::milli>(t1 - t0).count() / n;
}
TEST(CanvasScratch, Perf) {
  engine::RegisterUiTypes();
  double empty = Measure(false, 0), hud = Measure(true, 60);
  printf("empty %.3f ms, hud %.3f ms, canvas cost %.3f ms\n", empty, hud, hud - empty);
}
