// Cost of one frame of a busy effect: 1000 live particles under gravity with
// size and colour over lifetime, simulated for a frame and turned into the
// instances the GPU draws (the upload and draw themselves are the driver's).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/render/particle_render.h"
#include "engine/render/particle_system.h"

namespace {

void BM_ParticlesSimulateAndBuild(benchmark::State& state) {
  engine::World world;
  engine::GameObject& go = world.CreateGameObject("Fountain");
  auto& ps = go.AddComponent<engine::ParticleSystem>();
  const int live = static_cast<int>(state.range(0));
  ps.main.maxParticles = live;
  // Born as fast as they die, so the count holds at the cap.
  ps.main.startLifetime = engine::MinMaxFloat(1.5f, 2.0f);
  ps.emission.rateOverTime = static_cast<float>(live);
  ps.main.gravityModifier = 1.0f;
  ps.sizeOverLifetime = {.enabled = true, .size = engine::Curve::Line(0.0f, 1.0f, 1.0f, 0.2f)};
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.color.alphaKeys = {{.time = 0.0f, .alpha = 1.0f}, {.time = 1.0f, .alpha = 0.0f}};
  ps.Emit(live);
  std::vector<engine::BillboardInstance> instances;
  for (auto _ : state) {
    ps.Simulate(1.0f / 60.0f);
    instances.clear();
    engine::BuildParticleInstances(ps, instances);
    benchmark::DoNotOptimize(instances.data());
  }
  state.counters["particles"] = static_cast<double>(ps.particleCount());
}
BENCHMARK(BM_ParticlesSimulateAndBuild)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
