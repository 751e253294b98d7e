// Frame cost of the animator: dozens of characters, each playing the driver's
// controller (about twenty tracks a clip), steadily and while cross-fading;
// the animation phase alone, without the rest of the frame.
#include <benchmark/benchmark.h>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/data/content.h"
#include "game/game_types.h"

namespace {

constexpr const char* kDriver = "prefabs/driver.prefab.json";

void Characters(engine::World& world, int count) {
  game::RegisterGameTypes();
  engine::Content& content = engine::ContentOf(world);
  const engine::PrefabRef prefab = content.Prefab(kDriver);
  for (int i = 0; i < count; ++i)
    content.Instantiate(prefab)->GetComponent<engine::Animator>()->SetBool("_thrown", true);
}

void BM_AnimatorsGliding(benchmark::State& state) {
  engine::World world;
  world.log.SetEcho(false);
  Characters(world, static_cast<int>(state.range(0)));
  for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60.0);  // past the throw, into the looping glide
  engine::AnimationSystem& animation = engine::AnimationOf(world);
  for (auto _ : state) animation.OnAfterUpdate();  // the animation phase alone, at the last frame's 1/60 s
  state.counters["animators"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_AnimatorsGliding)->Arg(50);

void BM_AnimatorsCrossFading(benchmark::State& state) {
  engine::World world;
  world.log.SetEcho(false);
  Characters(world, static_cast<int>(state.range(0)));
  world.Frame(1.0 / 60.0);
  for (engine::Animator* a : world.FindAll<engine::Animator>())
    a->CrossFade("Glide", 1.0e6f);  // a fade that never ends
  engine::AnimationSystem& animation = engine::AnimationOf(world);
  for (auto _ : state) animation.OnAfterUpdate();
}
BENCHMARK(BM_AnimatorsCrossFading)->Arg(50);

}  // namespace
