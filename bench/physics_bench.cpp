// Physics: the cost of one fixed step of the race scene right after the crash,
// with everything awake: a kinematic car driving into a wall of 20 bricks and
// the 11-capsule driver (10 cone-twist joints) released dynamic off its seat.
#include <benchmark/benchmark.h>

#include <memory>

#include "tests/engine/physics/physics_test_scene.h"

namespace {

using namespace physics_test;

constexpr float kCarSpeed = 15.0f;   // m/s along +z
constexpr int kStepsMeasured = 150;  // three seconds: impact, bricks flying, the driver tumbling

struct RaceScene {
  engine::World world;
  engine::GameObject* car = nullptr;
  engine::Rigidbody* carBody = nullptr;
  int steps = 0;

  RaceScene() {
    world.log.SetEcho(false);
    Ground(world);
    car = &Box(world, "Car", {0.0f, 0.61f, 0.0f}, {1.8f, 1.2f, 4.0f});
    carBody = car->GetComponent<engine::Rigidbody>();
    carBody->SetKinematic(true);
    for (int row = 0; row < 5; ++row)
      for (int column = 0; column < 4; ++column)
        Box(world, "Brick", {-0.9f + 0.6f * column, 0.25f + 0.5f * row, 12.0f}, {0.58f, 0.48f, 0.4f})
            .GetComponent<engine::Rigidbody>()
            ->SetMass(8.0f);
    const Ragdoll driver = BuildRagdoll(world, {0.0f, 1.25f, 0.0f}, car);
    Drive(10);  // riding along kinematic, joints built
    driver.root->transform().SetParent(nullptr, true);
    driver.SetKinematic(false);
  }
  void Drive(int count) {
    for (int i = 0; i < count; ++i) {
      ++steps;
      carBody->MovePosition({0.0f, 0.61f, kCarSpeed * world.time.fixedDeltaTime * steps});
      Step(world);
    }
  }
};

void BM_PhysicsStepRaceSceneWithReleasedRagdoll(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<RaceScene>();
    state.ResumeTiming();
    scene->Drive(kStepsMeasured);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  // Seconds per step, printed with its prefix ("85us").
  state.counters["step"] = benchmark::Counter(
      kStepsMeasured, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStepRaceSceneWithReleasedRagdoll)->Unit(benchmark::kMillisecond);

}  // namespace
