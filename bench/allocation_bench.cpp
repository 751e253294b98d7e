// Heap allocations per frame while the autopilot plays the race headless.
//
// A steady frame is one in which nothing began or ended: the race stage is the
// one of the frame before, and so are the numbers of objects, components and
// running tweens, and no tween started. Those frames are most of a run, and must allocate nothing:
// `steady_allocs` is the figure to hold at 0 (`steady_allocating_frames` says
// how many of them allocated at all). `allocs_per_frame` averages every frame,
// spawning and restarting included. The first run is left out: it fills the
// caches and containers that later runs reuse.
//
// Every allocation of the process goes through this program's operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/race_session.h"
#include "engine/tween/tween_system.h"
#include "game/core/game_manager.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// GCC takes a malloc inlined from a replaced operator new and the matching free for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

// What a frame may change without anything beginning or ending.
struct FrameShape {
  game::RaceStage stage = game::RaceStage::Launch;
  std::size_t objects = 0, components = 0;
  std::uint64_t tweensStarted = 0;
  int tweens = 0;
  bool operator==(const FrameShape&) const = default;
};

FrameShape ShapeOf(engine::World& world) {
  return {game::GameManager::Instance(world)->ActiveStage(), world.gameObjectCount(), world.componentCount(),
          engine::TweensOf(world).startedCount(), engine::TweensOf(world).activeCount()};
}

void BM_AllocationsPerFrameOfTheRace(benchmark::State& state) {
  long frames = 0, made = 0, steadyFrames = 0, steadyMade = 0, steadyAllocating = 0;
  for (auto _ : state) {
    bench::RaceSession race(game::BuyPolicy::Cheapest);
    engine::World& world = race.world;
    race.PlayUntil(1);
    FrameShape before = ShapeOf(world);
    while (race.pilot->finishedRuns() < 4) {
      const long start = allocations.load(std::memory_order_relaxed);
      world.Frame(1.0 / 60.0);
      const long inFrame = allocations.load(std::memory_order_relaxed) - start;
      const FrameShape after = ShapeOf(world);
      ++frames;
      made += inFrame;
      if (after == before) {
        ++steadyFrames;
        steadyMade += inFrame;
        if (inFrame > 0) ++steadyAllocating;
      }
      before = after;
    }
  }
  state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(frames);
  state.counters["steady_frames"] = static_cast<double>(steadyFrames);
  state.counters["steady_allocs"] = static_cast<double>(steadyMade);
  state.counters["steady_allocating_frames"] = static_cast<double>(steadyAllocating);
}
BENCHMARK(BM_AllocationsPerFrameOfTheRace)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
