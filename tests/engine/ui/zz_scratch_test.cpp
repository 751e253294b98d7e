/*
 * Prints how many milliseconds a frame each kind of canvas content adds to an empty canvas, drawn
 * in an offscreen 540 x 960 window. Each scene gets its own World and window, and the empty
 * scene's time is subtracted from the others. Nothing is asserted: the figures are for reading.
 */
#include <gtest/gtest.h>
#include <epoxy/gl.h>
#include <chrono>
#include <cmath>
#include <functional>
#include "engine/app/window.h"
#include "engine/ui/ui_types.h"
#include "engine/ui/canvas_system.h"
#include "tests/engine/ui/ui_test_support.h"
double Measure(std::function<void(engine::World&, engine::Canvas&)> build) {
  engine::World world;
  world.log.SetEcho(false);
  auto window = engine::Window::OpenOffscreen(world, 540, 960);
  engine::Canvas& canvas = ui_test::MakeCanvas(world);
  build(world, canvas);
  // Thirty untimed frames let first-use work settle, and glFinish drains the GL queue so that none
  // of it is charged to the first sample.
  for (int i = 0; i < 30; ++i) world.Frame(1.0/60.0);
  glFinish();
  double best = 1e9;
  for (int rep = 0; rep < 5; ++rep) {
    auto t0 = std::chrono::steady_clock::now();
    const int n = 100;
    // Waiting for GL in every frame puts the drawing itself into the time, not just the issuing of
    // commands.
    for (int i = 0; i < n; ++i) { world.Frame(1.0/60.0); glFinish(); }
    auto t1 = std::chrono::steady_clock::now();
    // The lowest of five 100-frame averages is the one least disturbed by other load.
    best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count() / n);
  }
  return best;
}
TEST(CanvasScratch, Perf) {
  engine::RegisterUiTypes();
  auto none = [](engine::World&, engine::Canvas&) {};
  auto one = [](engine::World& w, engine::Canvas& c) { ui_test::MakeImage(w, c, {0, 0}, {20, 20}); };
  // Edge to edge: 8 units wide at a step of 8, centred from x = -400 to 392.
  auto hundred = [](engine::World& w, engine::Canvas& c) { for (int i = 0; i < 100; ++i) ui_test::MakeImage(w, c, {i * 8.0f - 400, 0}, {8, 40}); };
  auto texts = [](engine::World& w, engine::Canvas& c) { for (int i = 0; i < 6; ++i) { auto& t = ui_test::MakeRect(w, c, {0, 600 - i * 100.0f}, {600, 80}).gameObject().AddComponent<engine::Text>(); t.SetText("Speed 123"); t.fontSize = 64; } };
  auto circle = [](engine::World& w, engine::Canvas& c) { auto& i = ui_test::MakeImage(w, c, {0, 0}, {700, 700}); i.shape = engine::ImageShape::Circle; };
  auto ring = [](engine::World& w, engine::Canvas& c) { auto& i = ui_test::MakeImage(w, c, {0, 0}, {700, 700}); i.shape = engine::ImageShape::Ring; i.fillMethod = engine::FillMethod::Radial360; i.fillAmount = 0.1f; };
  auto full = [](engine::World& w, engine::Canvas& c) { auto& i = ui_test::MakeImage(w, c, {0, 0}, {1080, 1920}); i.color.a = 0.5f; };
  double base = Measure(none);
  printf("none %.3f\n", base);
  printf("one %.3f\n", Measure(one) - base);
  printf("hundred %.3f\n", Measure(hundred) - base);
  printf("texts %.3f\n", Measure(texts) - base);
  printf("circle %.3f\n", Measure(circle) - base);
  printf("ring %.3f\n", Measure(ring) - base);
  printf("full %.3f\n", Measure(full) - base);
}
