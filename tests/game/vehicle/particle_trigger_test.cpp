// ParticleTrigger: what it plays — the systems of its subtree, children
// included, or the listed ones — and a burst played again while it fades.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/vehicle/particle_trigger.h"

namespace {

// Builds one-shot particle systems and fires a trigger at them, by hand rather than through a game
// action. The objects are made inside a world batch, and one frame is run after it before the
// first Trigger call. What the trigger chose to play is then read back from the systems
// themselves, through isPlaying and the particle count.
engine::ParticleSystem& Burst(engine::World& world, const char* name, engine::GameObject* parent) {
  auto& system = world.CreateGameObject(name, parent).AddComponent<engine::ParticleSystem>();
  system.main.playOnAwake = false;
  system.main.looping = false;
  system.main.duration = 0.2f;
  system.main.startLifetime = 2.0f;
  // With no steady emission, the particle count comes from the bursts alone.
  system.emission.rateOverTime = 0.0f;
  system.emission.bursts = {engine::ParticleBurst{}};
  return system;
}

TEST(ParticleTrigger, PlaysEverySystemBelowItChildrenIncludedAndAgainWhileTheFirstBurstFades) {
  engine::World world;
  world.BeginBatch();
  engine::GameObject& wall = world.CreateGameObject("Wall");
  auto& trigger = wall.AddComponent<game::ParticleTrigger>();
  engine::GameObject& bricks = world.CreateGameObject("Bricks", &wall);
  engine::ParticleSystem& dust = Burst(world, "Dust", &bricks);
  engine::ParticleSystem& chips = Burst(world, "Chips", &dust.gameObject());
  world.EndBatch();
  world.Frame(1.0 / 60.0);

  trigger.Trigger();
  world.Frame(1.0 / 60.0);
  EXPECT_TRUE(dust.isPlaying());
  EXPECT_TRUE(chips.isPlaying()) << "a child system plays with its parent";
  const int firstBurst = dust.particleCount();
  EXPECT_GT(firstBurst, 0);
  // 30 frames are 0.5 s: past the 0.2 s duration, short of the 2 s lifetime.
  for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60.0);  // the cycle is over, the particles still live
  trigger.Trigger();
  world.Frame(1.0 / 60.0);
  EXPECT_GT(dust.particleCount(), firstBurst) << "the second burst adds to the fading first";
}

TEST(ParticleTrigger, PlaysOnlyTheListedSystemsWhenGivenSome) {
  engine::World world;
  world.BeginBatch();
  engine::GameObject& root = world.CreateGameObject("Effects");
  auto& trigger = root.AddComponent<game::ParticleTrigger>();
  engine::ParticleSystem& chosen = Burst(world, "Chosen", &root);
  engine::ParticleSystem& other = Burst(world, "Other", &root);
  // A filled list replaces the search of the subtree, so the sibling below the same root stays
  // silent.
  trigger.particles = {&chosen};
  world.EndBatch();
  world.Frame(1.0 / 60.0);
  trigger.Trigger();
  EXPECT_TRUE(chosen.isPlaying());
  EXPECT_FALSE(other.isPlaying());
}

}  // namespace
