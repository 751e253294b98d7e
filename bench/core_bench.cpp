// Frame cost of the engine core: an empty frame over many objects, and one
// where every object carries a behaviour that updates.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"

namespace {

class Spinner final : public engine::Component {
 public:
  void Update() override {
    angle += 90.0f * world().time.deltaTime();
    transform().SetLocalEulerAngles({0.0f, angle, 0.0f});
  }
  float angle = 0.0f;
};

void BM_EmptyFrameWithObjects(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < state.range(0); ++i) world.CreateGameObject("Object");
  for (auto _ : state) world.Frame(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrameWithObjects)->Arg(1000);

void BM_FrameWithUpdatingBehaviours(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < state.range(0); ++i) world.CreateGameObject("Spinner").AddComponent<Spinner>();
  for (auto _ : state) world.Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithUpdatingBehaviours)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
