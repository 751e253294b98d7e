// Frame cost of the renderer: a scene shaped like the race (a strip to the
// horizon with lane marks, three brick walls, a car of primitives, a capsule
// driver, posts and a few trees; about 300 objects) drawn offscreen at 540 x 960 with
// a camera that drives along it. Reports the median frame time, GPU work
// included (each frame waits for the driver to finish).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/app/window.h"
#include "engine/data/content.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/gl.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "game/game_types.h"
#include "game/vehicle/autopilot.h"

namespace {

using engine::PrimitiveType;

engine::GameObject& Place(engine::World& world, PrimitiveType type, glm::vec3 position, glm::vec3 scale,
                          glm::vec4 color, engine::GameObject* parent = nullptr) {
  engine::GameObject& go = engine::CreatePrimitive(world, type, "Piece");
  if (parent) go.transform().SetParent(&parent->transform(), false);
  go.transform().SetLocalPosition(position);
  go.transform().SetLocalScale(scale);
  go.GetComponent<engine::MeshRenderer>()->material->SetColor(color);
  return go;
}

void BuildRaceLikeScene(engine::World& world) {
  engine::GameObject& sun = world.CreateGameObject("Sun");
  sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  sun.AddComponent<engine::DirectionalLight>();
  Place(world, PrimitiveType::Plane, {0.0f, 0.0f, 250.0f}, {1.2f, 1.0f, 60.0f}, {0.23f, 0.25f, 0.28f, 1.0f});
  Place(world, PrimitiveType::Plane, {0.0f, -0.01f, 250.0f}, {30.0f, 1.0f, 60.0f},
        {0.45f, 0.72f, 0.38f, 1.0f});
  for (int i = 0; i < 60; ++i)  // lane marks
    Place(world, PrimitiveType::Cube, {0.0f, 0.01f, 5.0f + 8.0f * i}, {0.25f, 0.02f, 3.0f}, glm::vec4(1.0f));
  for (int wall = 0; wall < 3; ++wall)  // 8 x 6 bricks each
    for (int row = 0; row < 6; ++row)
      for (int col = 0; col < 8; ++col) {
        const float shade = 0.75f + 0.05f * static_cast<float>((row + col) % 3);
        Place(world, PrimitiveType::Cube,
              {-3.5f + col + (row % 2) * 0.5f, 0.25f + 0.5f * row, 60.0f + 90.0f * wall},
              {0.95f, 0.45f, 0.6f}, {shade, 0.35f, 0.25f, 1.0f});
      }
  engine::GameObject& car = world.CreateGameObject("Car");
  car.transform().SetPosition({0.0f, 0.0f, 10.0f});
  car.AddComponent<engine::BlobShadow>().radius = 2.0f;
  Place(world, PrimitiveType::Cube, {0.0f, 0.6f, 0.0f}, {1.8f, 0.6f, 4.0f}, {0.9f, 0.2f, 0.2f, 1.0f}, &car);
  Place(world, PrimitiveType::Cube, {0.0f, 1.15f, -0.3f}, {1.5f, 0.5f, 2.0f}, {0.95f, 0.95f, 0.95f, 1.0f},
        &car);
  for (float x : {-0.9f, 0.9f})
    for (float z : {-1.3f, 1.3f}) {
      engine::GameObject& wheel = Place(world, PrimitiveType::Cylinder, {x, 0.35f, z}, {0.7f, 0.3f, 0.7f},
                                        {0.1f, 0.1f, 0.1f, 1.0f}, &car);
      wheel.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    }
  engine::GameObject& driver = world.CreateGameObject("Driver");
  driver.transform().SetPosition({0.0f, 1.2f, 10.0f});
  driver.AddComponent<engine::BlobShadow>().radius = 0.6f;
  for (int i = 0; i < 11; ++i)  // the ragdoll's capsules
    Place(world, PrimitiveType::Capsule, {0.3f * static_cast<float>(i % 3) - 0.3f, 0.25f * i, 0.0f},
          {0.25f, 0.2f, 0.25f}, {0.2f, 0.4f, 0.9f, 1.0f}, &driver);
  for (int i = 0; i < 20; ++i)  // posts along both sides
    for (float side : {-1.0f, 1.0f})
      Place(world, PrimitiveType::Cylinder, {side * 6.5f, 0.5f, 15.0f * i}, {0.15f, 1.0f, 0.15f},
            {0.95f, 0.95f, 0.95f, 1.0f});
  for (int i = 0; i < 6; ++i)  // a few trees either side: trunk and crown
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec3 at{side * (9.0f + static_cast<float>(i % 3)), 0.0f, 20.0f + 45.0f * i};
      Place(world, PrimitiveType::Cylinder, at + glm::vec3(0.0f, 0.75f, 0.0f), {0.4f, 1.5f, 0.4f},
            {0.45f, 0.3f, 0.2f, 1.0f});
      Place(world, PrimitiveType::Sphere, at + glm::vec3(0.0f, 2.2f, 0.0f), glm::vec3(2.0f),
            {0.25f, 0.65f, 0.3f, 1.0f});
    }
  engine::Camera& camera = world.CreateGameObject("Main Camera").AddComponent<engine::Camera>();
  camera.gameObject().SetTag("MainCamera");
  camera.transform().SetPosition({0.0f, 4.0f, 2.0f});
  camera.transform().SetEulerAngles({14.0f, 0.0f, 0.0f});
}

void BM_RenderRaceSizedSceneOffscreen540x960(benchmark::State& state) {
  engine::World world;
  world.log.SetEcho(false);
  auto window = engine::Window::OpenOffscreen(world, 540, 960);
  if (!window) {
    state.SkipWithError("no offscreen GL context (set SDL_VIDEODRIVER=offscreen)");
    return;
  }
  BuildRaceLikeScene(world);
  engine::Camera& camera = *engine::Camera::Main(world);
  for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60.0);  // uploads and driver warm-up stay out of the figure
  glFinish();
  std::vector<double> milliseconds;
  float z = 2.0f;
  for (auto _ : state) {
    z = z > 300.0f ? 2.0f : z + 0.5f;  // drive along, so culling and sorting change every frame
    camera.transform().SetPosition({0.0f, 4.0f, z});
    const auto start = std::chrono::steady_clock::now();
    world.Frame(1.0 / 60.0);
    glFinish();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(spent.count());
    milliseconds.push_back(spent.count() * 1000.0);
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  const engine::Renderer::Stats& stats = engine::RendererOf(world).stats();
  state.counters["median_ms"] = milliseconds.empty() ? 0.0 : milliseconds[milliseconds.size() / 2];
  state.counters["renderers"] = stats.renderers;
  state.counters["visible"] = stats.visible;
  state.counters["draw_calls"] = stats.drawCalls;
}
BENCHMARK(BM_RenderRaceSizedSceneOffscreen540x960)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// The game itself: the race scene with its HUD, screens and effects, played by
// the bot from the level-start screen through the flight, drawn offscreen at
// 540 x 960. Whole frames (game logic, physics, 3D, particles, canvas), each
// waiting for the driver, against the 16.7 ms budget of 60 fps.
void BM_PlayTheRaceOffscreen540x960(benchmark::State& state) {
  game::RegisterGameTypes();
  engine::World world(1);
  world.log.SetEcho(false);
  auto window = engine::Window::OpenOffscreen(world, 540, 960);
  if (!window) {
    state.SkipWithError("no offscreen GL context (set SDL_VIDEODRIVER=offscreen)");
    return;
  }
  engine::ContentOf(world).LoadScene("scenes/Race.scene.json");
  world.CreateGameObject("Autopilot").AddComponent<game::Autopilot>().successRate = 1.0f;
  for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60.0);
  glFinish();
  std::vector<double> milliseconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    world.Frame(1.0 / 60.0);
    glFinish();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(spent.count());
    milliseconds.push_back(spent.count() * 1000.0);
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  const auto at = [&](double q) {
    return milliseconds[static_cast<std::size_t>(q * (milliseconds.size() - 1))];
  };
  state.counters["median_ms"] = milliseconds.empty() ? 0.0 : at(0.5);
  state.counters["p95_ms"] = milliseconds.empty() ? 0.0 : at(0.95);
  state.counters["budget_share"] = milliseconds.empty() ? 0.0 : at(0.5) / (1000.0 / 60.0);
}
BENCHMARK(BM_PlayTheRaceOffscreen540x960)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1800);

// The same scene headless: what the renderer costs a frame when nothing is drawn (gather and cull only).
void BM_RenderRaceSizedSceneCullingOnly(benchmark::State& state) {
  engine::World world;
  BuildRaceLikeScene(world);
  engine::Camera& camera = *engine::Camera::Main(world);
  float z = 2.0f;
  for (auto _ : state) {
    z = z > 300.0f ? 2.0f : z + 0.5f;
    camera.transform().SetPosition({0.0f, 4.0f, z});
    world.Frame(1.0 / 60.0);
  }
}
BENCHMARK(BM_RenderRaceSizedSceneCullingOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
