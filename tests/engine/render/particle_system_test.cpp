// The particle simulation, headless: emission, lifetimes, motion, playback of
// whole effects, reading and rewriting live particles, and repeatability.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/world.h"
#include "engine/data/codecs.h"
#include "engine/render/particle_system.h"

namespace {

using engine::Particle;
using engine::ParticleSystem;

// Runs the particle simulation without a window and checks it through particle counts, copied
// particles and bounds. A test builds a world, configures a system in MakeSystem before it wakes,
// steps time with world.Frame or Advance, and then reads the outcome. Unless a test overrides it,
// particles live 10 s and nothing is emitted over time, so a count is simply the sum of what was
// emitted. Frames are a fixed sixtieth of a second, which makes the elapsed time at each check
// known, and checks are mostly placed between events so that one frame either way does not matter.
constexpr double kFrame = 1.0 / 60.0;

// A system configured before it wakes, as content would be; still, by default, and long-lived.
ParticleSystem& MakeSystem(engine::World& world, const std::function<void(ParticleSystem&)>& configure,
                           engine::GameObject* parent = nullptr) {
  // The configure callback runs after the defaults, so it can override them, and before EndBatch,
  // so playOnAwake and bursts at time 0 already have their final values when the system wakes.
  world.BeginBatch();
  engine::GameObject& go = world.CreateGameObject("Effect", parent);
  ParticleSystem& ps = go.AddComponent<ParticleSystem>();
  ps.main.startLifetime = 10.0f;
  ps.main.startSpeed = 0.0f;
  ps.emission.rateOverTime = 0.0f;
  configure(ps);
  world.EndBatch();
  return ps;
}

void Advance(engine::World& world, double seconds) {
  // Adding 0.5 rounds to the nearest whole frame: 0.3 s is 18 frames, and a quotient that lands
  // just below 18 in floating point must not be cut to 17.
  for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) world.Frame(kFrame);
}

std::vector<Particle> Live(const ParticleSystem& ps) {
  std::vector<Particle> out(static_cast<std::size_t>(ps.particleCount()));
  // GetParticles fills the buffer it is given and returns how many it wrote, so the vector is
  // trimmed to that number.
  out.resize(static_cast<std::size_t>(ps.GetParticles(out)));
  return out;
}

// The walkthrough: a one-shot burst effect. It plays on waking, bursts on its
// first frame, lets its particles live out their lifetime, then stops by itself.
TEST(ParticleSystem, AOneShotBurstEmitsOnItsFirstFrameAndStopsWhenItsParticlesHaveDied) {
  engine::World world;
  ParticleSystem& ps = MakeSystem(world, [](ParticleSystem& s) {
    s.main.duration = 0.2f;
    s.main.looping = false;
    s.main.startLifetime = 0.5f;
    s.emission.bursts = {{.time = 0.0f, .count = 30}};
  });
  EXPECT_TRUE(ps.isPlaying());
  world.Frame(kFrame);
  EXPECT_EQ(ps.particleCount(), 30);
  // Now 19 frames or about 0.32 s in: past the 0.2 s cycle but short of the 0.5 s lifetime. A
  // looping system would have burst again and shown 60.
  Advance(world, 0.3);
  EXPECT_FALSE(ps.isEmitting()) << "the cycle of 0.2 s is over";
  EXPECT_TRUE(ps.isPlaying()) << "particles still live";
  EXPECT_EQ(ps.particleCount(), 30) << "the burst does not repeat";
  // About 0.62 s in, so the burst has outlived its 0.5 s and the system, with nothing left to emit
  // or move, ends without a call to Stop.
  Advance(world, 0.3);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystem, BurstsFireAtTheirTimeAndRepeatForTheirCyclesInEveryLoop) {
  engine::World world;
  ParticleSystem& ps = MakeSystem(world, [](ParticleSystem& s) {
    s.main.duration = 1.0f;
    // Three cycles 0.1 s apart fire at 0.5, 0.6 and 0.7 s of each one-second loop. The checks fall
    // halfway between those times, and the 10 s lifetime keeps earlier bursts in the count.
    s.emission.bursts = {{.time = 0.5f, .count = 5, .cycles = 3, .interval = 0.1f}};
  });
  Advance(world, 0.45);
  EXPECT_EQ(ps.particleCount(), 0);
  Advance(world, 0.1);  // 0.55 s
  EXPECT_EQ(ps.particleCount(), 5);
  Advance(world, 0.2);  // 0.75 s: the repeats at 0.6 and 0.7 s
  EXPECT_EQ(ps.particleCount(), 15);
  Advance(world, 0.8);  // 1.55 s: the second loop's first cycle
  EXPECT_EQ(ps.particleCount(), 20);
}

TEST(ParticleSystem, RateOverTimeEmitsThatManyEachSecondWhateverTheFrameRate) {
  for (double frame : {1.0 / 60.0, 1.0 / 7.0, 0.25}) {
    engine::World world;
    ParticleSystem& ps = MakeSystem(world, [](ParticleSystem& s) { s.emission.rateOverTime = 10.0f; });
    // Each frame length adds up to one second, in 60, 7 or 4 frames. At 0.25 s a frame owes 2.5
    // particles, and at a sixtieth only a sixth of one, so the fraction has to carry over between
    // frames to reach 10.
    for (int i = 0, n = static_cast<int>(1.0 / frame + 0.5); i < n; ++i) world.Frame(frame);
    EXPECT_EQ(ps.particleCount(), 10) << "frames of " << frame << " s";
  }
}

TEST(ParticleSystem, RateOverDistanceEmitsByTheMetresTheObjectMoved) {
  engine::World world;
  ParticleSystem& ps = MakeSystem(world, [](ParticleSystem& s) { s.emission.rateOverDistance = 5.0f; });
  Advance(world, 0.5);
  EXPECT_EQ(ps.particleCount(), 0) << "standing still";
  // Ten moves of 0.2 m make 2 m, and 5 particles per metre give 10. The half second of standing
  // still before this must not count towards them.
  for (int i = 0; i < 10; ++i) {
    ps.transform().Translate({0.0f, 0.0f, 0.2f});
    world.Frame(kFrame);
  }
  EXPECT_EQ(ps.particleCount(), 10);
}

TEST(ParticleSystem, StartDelayHoldsBackTheFirstEmission) {
  engine::World world;
  ParticleSystem& ps = MakeSystem(world, [](ParticleSystem& s) {
    s.main.startDelay = 0.5f;
    s.emission.bursts = {{.time = 0.0f, .count = 4}};
  });
  // The burst is at time 0 of the cycle, but the delay comes first: at 0.45 s nothing is out, and
  // at 0.55 s all four are.
  Advance(world, 0.45);
  EXPECT_EQ(ps.particleCount(), 0);
  Advance(world, 0.1);
  EXPECT_EQ(ps.particleCount(), 4);
}

TEST(ParticleSystem, GravityPullsParticlesDownEvenOnATurnedLocalSpaceObject) {
  for (auto space : {engine::ParticleSimulationSpace::World, engine::ParticleSimulationSpace::Local}) {
    engine::World world;
    ParticleSystem& ps = MakeSystem(world, [space](ParticleSystem& s) {
      s.main.gravityModifier = 1.0f;
      s.main.simulationSpace = space;
      s.emission.bursts = {{.time = 0.0f, .count = 1}};
      s.shape.enabled = false;
      s.transform().SetEulerAngles({0.0f, 0.0f, 90.0f});  // local down is world sideways
      // The scale must not stretch the fall: doubling it would give about 9.8 m instead of 4.9 m.
      s.transform().SetLocalScale(glm::vec3(2.0f));
    });
    Advance(world, 1.0);
    ASSERT_EQ(ps.particleCount(), 1);
    const engine::Bounds box = ps.bounds();
    // Free fall for 1 s covers half of 9.81, about 4.9 m; the 0.2 tolerance leaves room for
    // stepping in frames. With a single particle, the centre of the bounds stands for its
    // position.
    EXPECT_NEAR(box.center.y, -0.5f * 9.81f, 0.2f) << "after a second of free fall";
    EXPECT_NEAR(box.center.x, 0.0f, 1e-3f);
  }
}

TEST(ParticleSystem, OverLifetimeModulesShapeSizeColourAndSpeedByAge) {
  engine::World world;
  ParticleSystem& ps = MakeSystem(world, [](ParticleSystem& s) {
    s.main.startLifetime = 2.0f;
    s.main.startSize = 2.0f;
    s.main.startSpeed = 1.0f;
    s.shape.enabled = false;  // straight along +z
    s.emission.bursts = {{.time = 0.0f, .count = 1}};
    // The particle is read at age 1 s of 2 s, so each curve is sampled at 0.5. Size falls from 1
    // to 0 and gives 0.5, which multiplies the start size of 2 to make 1.
    s.sizeOverLifetime = {.enabled = true, .size = engine::Curve::Line(0.0f, 1.0f, 1.0f, 0.0f)};
    s.colorOverLifetime.enabled = true;
    s.colorOverLifetime.color.alphaKeys = {{.time = 0.0f, .alpha = 1.0f}, {.time = 1.0f, .alpha = 0.0f}};
    s.velocityOverLifetime = {
        .enabled = true, .linear = {0.0f, 1.0f, 0.0f}, .speedModifier = engine::Curve::Constant(2.0f)};
  });
  Advance(world, 1.0);
  const std::vector<Particle> live = Live(ps);
  ASSERT_EQ(live.size(), 1u);
  EXPECT_NEAR(live[0].size, 1.0f, 0.02f) << "half way: half the start size";
  EXPECT_NEAR(live[0].color.a, 0.5f, 0.02f);
  EXPECT_NEAR(live[0].position.z, 2.0f, 0.05f) << "its own 1 m/s doubled";
  // The speed modifier of 2 scales the particle's own motion but not the linear velocity added
  // here, otherwise y would be 2.
  EXPECT_NEAR(live[0].position.y, 1.0f, 0.05f) << "plus 1 m/s upwards";
}

TEST(ParticleSystem, StopEndsEmissionAndLetsLiveParticlesFinishUnlessItClears) {
  engine::World world;
  ParticleSystem& ps = MakeSystem(world, [](ParticleSystem& s) {
    s.main.startLifetime = 1.0f;
    s.emission.rateOverTime = 20.0f;
  });
  Advance(world, 0.5);
  const int before = ps.particleCount();
  ps.Stop();
  // A stopped system is not playing even while its particles live on, unlike a one-shot that ran
  // out of cycle, which counts as playing until its last particle dies.
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  // The oldest particle was born within the first half second, so it is at most 0.75 s old here
  // and still inside its 1 s lifetime. The next second outlasts even the youngest.
  Advance(world, 0.25);
  EXPECT_EQ(ps.particleCount(), before) << "none born, none died yet";
  Advance(world, 1.0);
  EXPECT_EQ(ps.particleCount(), 0);

  ps.Play();
  Advance(world, 0.5);
  ASSERT_GT(ps.particleCount(), 0);
  // The second argument clears the live particles at once, so the count is zero without another
  // frame.
  ps.Stop(true, true);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystem, PlayStopAndClearReachChildSystemsUnlessToldNotTo) {
  engine::World world;
  auto still = [](ParticleSystem& s) {
    // Without this the systems would start on waking, and the test could not tell which Play call
    // had reached them.
    s.main.playOnAwake = false;
    s.emission.rateOverTime = 10.0f;
  };
  ParticleSystem& parent = MakeSystem(world, still);
  ParticleSystem& child = MakeSystem(world, still, &parent.gameObject());
  ParticleSystem& grandchild = MakeSystem(world, still, &child.gameObject());
  EXPECT_FALSE(parent.isPlaying());

  parent.Play(false);
  EXPECT_TRUE(parent.isPlaying());
  EXPECT_FALSE(child.isPlaying());

  // The parent is already playing from the call above, and the call must still pass on to the
  // child and grandchild.
  parent.Play();
  EXPECT_TRUE(child.isPlaying());
  EXPECT_TRUE(grandchild.isPlaying());
  Advance(world, 0.5);
  EXPECT_GT(grandchild.particleCount(), 0);

  parent.Clear();
  EXPECT_EQ(grandchild.particleCount(), 0);
  EXPECT_TRUE(grandchild.isPlaying()) << "clearing does not stop";
  parent.Stop();
  EXPECT_FALSE(child.isPlaying());
  EXPECT_FALSE(grandchild.isPlaying());
}

TEST(ParticleSystem, SetParticlesWritesBackWhatGetParticlesReadAndNoLifetimeLeftRemovesOne) {
  engine::World world;
  ParticleSystem& ps =
      MakeSystem(world, [](ParticleSystem& s) { s.emission.bursts = {{.time = 0.0f, .count = 4}}; });
  world.Frame(kFrame);
  std::vector<Particle> live = Live(ps);
  ASSERT_EQ(live.size(), 4u);
  for (std::size_t i = 0; i < live.size(); ++i)
    live[i].position = glm::vec3(static_cast<float>(i), 7.0f, 0.0f);
  live[1].remainingLifetime = 0.0f;
  ps.SetParticles(live);

  const std::vector<Particle> back = Live(ps);
  ASSERT_EQ(back.size(), 3u);
  const float xs[] = {0.0f, 2.0f, 3.0f};  // the order of the rest is kept
  for (std::size_t i = 0; i < back.size(); ++i) {
    EXPECT_EQ(back[i].position, glm::vec3(xs[i], 7.0f, 0.0f));
    // Particle 1 was removed, so what came back at 0, 1, 2 was written from 0, 2, 3. Matching
    // seeds show that these are the same particles and not new ones.
    EXPECT_EQ(back[i].randomSeed, live[i == 0 ? 0 : i + 1].randomSeed);
  }
  // Source and destination are the same list here, so the write must not empty the list before it
  // has read it.
  ps.SetParticles(ps.particles());
  EXPECT_EQ(ps.particleCount(), 3) << "the live list itself may be written back";
  std::vector<Particle> small(2);
  EXPECT_EQ(ps.GetParticles(small), 2) << "a short buffer takes the oldest";
}

TEST(ParticleSystem, ATimeScaleOfZeroFreezesParticlesUnlessTheyRunOnRealTime) {
  for (bool unscaled : {false, true}) {
    engine::World world;
    ParticleSystem& ps = MakeSystem(world, [unscaled](ParticleSystem& s) {
      s.main.startSpeed = 1.0f;
      s.main.useUnscaledTime = unscaled;
      s.emission.rateOverTime = 10.0f;
      s.emission.bursts = {{.time = 0.0f, .count = 1}};
    });
    // One frame at normal speed lets the burst put out a particle, so there is something to
    // compare once time stands still.
    world.Frame(kFrame);
    const std::vector<Particle> before = Live(ps);
    world.time.SetTimeScale(0.0f);
    Advance(world, 1.0);
    const std::vector<Particle> after = Live(ps);
    if (unscaled) {
      // On real time the rate of 10 goes on emitting through the second, though the time scale is
      // zero.
      EXPECT_GT(after.size(), before.size());
    } else {
      ASSERT_EQ(after.size(), before.size());
      // Exact equality is meant: a frozen particle takes no step at all, not merely a tiny one.
      EXPECT_EQ(after[0].position, before[0].position);
      EXPECT_EQ(after[0].remainingLifetime, before[0].remainingLifetime);
    }
  }
}

TEST(ParticleSystem, NoMoreThanMaxParticlesLiveAtOnce) {
  engine::World world;
  ParticleSystem& ps = MakeSystem(world, [](ParticleSystem& s) {
    s.main.maxParticles = 20;
    s.emission.rateOverTime = 100.0f;
    s.emission.bursts = {{.time = 0.0f, .count = 50}};
  });
  // The burst asks for 50 and is cut off at the limit of 20.
  world.Frame(kFrame);
  EXPECT_EQ(ps.particleCount(), 20);
  // With lifetimes of 10 s no place comes free, so neither these 5 nor the 50 that the rate offers
  // in the next half second get in.
  ps.Emit(5);
  Advance(world, 0.5);
  EXPECT_EQ(ps.particleCount(), 20);
}

TEST(ParticleSystem, TheSameSeedRepeatsEveryParticleAndAnotherSeedDoesNot) {
  auto run = [](std::uint64_t seed) {
    engine::World world(seed);
    ParticleSystem& ps = MakeSystem(world, [](ParticleSystem& s) {
      s.main.startSpeed = engine::MinMaxFloat(1.0f, 5.0f);
      s.main.startLifetime = engine::MinMaxFloat(1.0f, 2.0f);
      s.main.gravityModifier = 0.5f;
      s.shape.shapeType = engine::ParticleShapeType::Sphere;
      s.emission.rateOverTime = 30.0f;
    });
    Advance(world, 1.5);
    // Live copies the particles out, which is needed because the world and its system end with
    // this call.
    return Live(ps);
  };
  const std::vector<Particle> a = run(7), b = run(7), c = run(8);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  // Positions are compared exactly, since equal seeds must draw the same random numbers in the
  // same order, through births and deaths alike.
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position) << i;
  EXPECT_NE(a[0].position, c[0].position);
}

TEST(ParticleSystem, ContentReadsConstantsRangesColourPairsAndModules) {
  const engine::Json json = engine::Json::parse(R"({
    "main": {"startLifetime": [0.5, 1.5], "startSpeed": 3, "startColor": ["#FF0000", [0, 0, 1, 0.5]],
             "simulationSpace": "World", "maxParticles": 64},
    "emission": {"rateOverTime": 0, "bursts": [{"time": 0.25, "count": 12}]},
    "shape": {"shapeType": "Box", "boxSize": [1, 2, 3]},
    "colorOverLifetime": {"enabled": true, "color": {"alphaKeys": [{"time": 1, "alpha": 0}]}},
    "blend": "Additive"
  })");
  engine::World world;
  ParticleSystem& ps = MakeSystem(world, [&json](ParticleSystem& s) {
    // The issues list collects what the reader objects to, and the context only points at it, so
    // the list has to stay alive while the fields are read.
    std::vector<engine::ContentIssue> issues;
    engine::ReadContext ctx;
    ctx.issues = &issues;
    engine::ReadFields(s, json, ctx);
    EXPECT_TRUE(issues.empty());
  });
  EXPECT_EQ(ps.main.startLifetime, engine::MinMaxFloat(0.5f, 1.5f));
  EXPECT_EQ(ps.main.startSpeed, engine::MinMaxFloat(3.0f));
  // A two-element array is read as a pair: the hex string becomes the first colour with full
  // alpha, the number array the second with alpha 0.5.
  EXPECT_EQ(ps.main.startColor.a, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(ps.main.startColor.b, (engine::Color{0.0f, 0.0f, 1.0f, 0.5f}));
  EXPECT_EQ(ps.main.simulationSpace, engine::ParticleSimulationSpace::World);
  EXPECT_EQ(ps.emission.bursts.at(0).count, 12);
  EXPECT_EQ(ps.shape.boxSize, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(ps.blend, engine::ParticleBlend::Additive);
  EXPECT_EQ(ps.colorOverLifetime.color.Evaluate(0.5f).a, 0.0f) << "a lone key holds before it";

  // A string where a number or range belongs is reported as one issue, and reading returns
  // normally.
  engine::Json bad = {{"main", {{"startSize", "big"}}}};
  std::vector<engine::ContentIssue> issues;
  engine::ReadContext ctx;
  ctx.issues = &issues;
  engine::ReadFields(ps, bad, ctx);
  EXPECT_EQ(issues.size(), 1u);
}

}  // namespace
