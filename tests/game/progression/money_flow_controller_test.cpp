// The particle money flow: particles drift, then glide to the aim on screen and are removed there.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/progression/money_flow_controller.h"

namespace {

// Sends a burst of three particles through a real camera and particle system and follows them to
// the aim. The aim is a viewport point turned into a world position by the main camera, so the
// camera must exist and carry its tag before the flow runs. After every frame the test records the
// closest approach, and the removal event is counted separately.
TEST(MoneyFlowController, EveryParticleGlidesToTheAimAndIsRemovedThereOnce) {
  engine::World world;
  world.log.SetEcho(false);
  world.BeginBatch();
  engine::GameObject& eye = world.CreateGameObject("Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<engine::Camera>();
  engine::GameObject& flowObject = world.CreateGameObject("Flow");
  auto& particles = flowObject.AddComponent<engine::ParticleSystem>();
  particles.main.playOnAwake = false;
  particles.main.startLifetime = 2.0f;
  particles.main.startSpeed = 1.0f;
  particles.main.maxParticles = 8;
  // World space lets particle positions be compared directly with the aim.
  particles.main.simulationSpace = engine::ParticleSimulationSpace::World;
  auto& flow = flowObject.AddComponent<game::MoneyFlowController>();
  // With no delay between emits, all three particles exist as soon as Burst returns, which the
  // count right after it checks.
  flow.deltaBetweenEmits = 0.0f;
  world.EndBatch();
  world.Frame(1.0 / 60.0);
  int destroyed = 0;
  flow.moneyDestroyed.Add([&] { ++destroyed; });

  flow.Burst({0.0f, 0.0f, 30.0f}, 3);
  EXPECT_EQ(particles.particleCount(), 3);
  const glm::vec3 aim =
      engine::Camera::Main(world)->ViewportToWorldPoint({flow.ViewPortAim, flow.planeDistance});
  float closest = 1e9f;
  // 150 frames are 2.5 s, longer than the 2 s lifetime, so the loop cannot end early for lack of
  // time.
  for (int i = 0; i < 150 && particles.particleCount() > 0; ++i) {
    world.Frame(1.0 / 60.0);
    for (const engine::Particle& p : particles.particles())
      closest = std::min(closest, glm::length(p.position - aim));
  }
  EXPECT_EQ(destroyed, 3) << "once per particle";
  EXPECT_EQ(particles.particleCount(), 0);
  // Removed with 0.05 s of their 1 s glide left: within a twentieth of the way.
  EXPECT_LT(closest, 0.1f * glm::length(aim - glm::vec3(0.0f, 0.0f, 30.0f)));
}

}  // namespace
