// Particles and sprites in real offscreen frames, probed pixel by pixel.
// Skipped where no GL context can be had.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/particle_render.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "render_test_support.h"

namespace {

using render_test::Image;
using render_test::MakeCamera;
using render_test::MakeShape;
using render_test::Near;

using ParticleRender = render_test::Offscreen;

// Renders particle systems and sprites through the offscreen fixture and judges them by a few
// probed pixels and the particle pass's draw statistics. The camera sits at the origin looking
// along +z, so a positive z is in front of it and a negative z behind. Each picture comes from
// Frame, which advances the world one step and reads the result back, so a change made to an
// object shows only in the next picture.
constexpr int kCentreX = 108 / 2;  // the offscreen target is 108 x 192
constexpr int kCentreY = 192 / 2;

// The batch holds back waking until EndBatch, so the burst at time 0 is in place before the system
// starts. The zero rate adds nothing to the requested count, and the zero start speed keeps the
// particles bunched around the position.
engine::ParticleSystem& MakeBurst(engine::World& world, glm::vec3 position, int count) {
  world.BeginBatch();
  engine::GameObject& go = world.CreateGameObject("Sparks");
  go.transform().SetPosition(position);
  auto& ps = go.AddComponent<engine::ParticleSystem>();
  ps.main.startSpeed = 0.0f;
  ps.main.startSize = 0.8f;
  ps.shape.shapeType = engine::ParticleShapeType::Sphere;
  ps.shape.radius = 0.4f;
  ps.emission.rateOverTime = 0.0f;
  ps.emission.bursts = {{.time = 0.0f, .count = count}};
  ps.blend = engine::ParticleBlend::Additive;
  world.EndBatch();
  return ps;
}

engine::SpriteRenderer& MakeSprite(engine::World& world, glm::vec3 position, glm::vec2 size) {
  engine::GameObject& go = world.CreateGameObject("Sprite");
  go.transform().SetPosition(position);
  auto& sprite = go.AddComponent<engine::SpriteRenderer>();
  sprite.size = size;
  return sprite;
}

TEST_F(ParticleRender, ABurstOfBrightParticlesLightsItsPixelsInOneDrawAndHidesBehindAWall) {
  MakeCamera(world, glm::vec3(0.0f));
  MakeBurst(world, {0.0f, 0.0f, 5.0f}, 60);
  const Image image = Frame("particles_burst");
  const glm::vec3 centre = image.At(kCentreX, kCentreY);
  // The sky is (0.2, 0.4, 0.8), so the centre must pass (0.35, 0.55, 0.95) channel by channel.
  EXPECT_TRUE(glm::all(glm::greaterThan(centre, glm::vec3(render_test::kSky.vec()) + 0.15f)))
      << "additive white over the sky: " << centre.r << " " << centre.g << " " << centre.b;
  EXPECT_TRUE(Near(image.At(2, 2), glm::vec3(render_test::kSky.vec()))) << "a corner stays sky";
  const engine::ParticlePass::Stats& stats = engine::ParticlePassOf(world).stats();
  EXPECT_EQ(stats.particles, 60);
  EXPECT_EQ(stats.drawCalls, 1) << "one instanced draw for the whole system";

  MakeShape(world, engine::PrimitiveType::Cube, {0.0f, 0.0f, 3.0f}, {0.1f, 0.8f, 0.1f, 1.0f});
  const Image hidden = Frame("particles_behind_wall");
  const glm::vec3 wall = hidden.At(kCentreX, kCentreY);
  EXPECT_GT(wall.g, 0.3f);
  // Red is the telling channel: the cube has only 0.1 of it, while the same particles lifted this
  // pixel above 0.35 in the first picture.
  EXPECT_LT(wall.r, 0.3f) << "the particles behind the cube do not show through it";
}

TEST_F(ParticleRender, ASystemOutOfViewCostsNoDraw) {
  MakeCamera(world, glm::vec3(0.0f));
  MakeBurst(world, {0.0f, 0.0f, -5.0f}, 10);  // behind the camera
  Frame("particles_behind_camera");
  EXPECT_EQ(engine::ParticlePassOf(world).stats().drawCalls, 0);
}

TEST_F(ParticleRender, ASpriteShowsItsImageAndFlipMirrorsIt) {
  MakeCamera(world, glm::vec3(0.0f));
  auto texture = std::make_shared<engine::Texture>(2, 1);
  // Point filtering keeps the two texels from blending, so each half of the sprite is one flat
  // colour.
  texture->filter = engine::TextureFilter::Point;
  texture->SetPixel(0, 0, {0.1f, 0.9f, 0.1f, 1.0f});  // left green
  texture->SetPixel(1, 0, {0.1f, 0.1f, 0.9f, 1.0f});  // right blue
  engine::SpriteRenderer& sprite = MakeSprite(world, {0.0f, 0.0f, 4.0f}, {3.0f, 3.0f});
  sprite.texture = texture;
  struct Case {
    bool flipX;
    int leftChannel;
  };
  // Channels 1 and 2 are green and blue, so 3 minus one gives the other: unflipped, the left probe
  // expects 1 and the right 2; flipped, 2 and 1.
  for (const Case c : {Case{false, 1}, Case{true, 2}}) {
    sprite.flipX = c.flipX;
    const Image image = Frame("sprite_flip");
    const glm::vec3 left = image.At(kCentreX - 15, kCentreY);
    const glm::vec3 right = image.At(kCentreX + 15, kCentreY);
    EXPECT_GT(left[c.leftChannel], 0.7f) << "flipX " << c.flipX;
    EXPECT_GT(right[3 - c.leftChannel], 0.7f) << "flipX " << c.flipX;
  }
}

TEST_F(ParticleRender, AHigherSortingOrderDrawsOverANearerSprite) {
  MakeCamera(world, glm::vec3(0.0f));
  engine::SpriteRenderer& nearRed = MakeSprite(world, {0.0f, 0.0f, 4.0f}, {2.0f, 2.0f});
  nearRed.color = {0.9f, 0.1f, 0.1f, 1.0f};
  // Its 4 units at distance 6 look larger than 2 units at distance 4, yet both cover the centre
  // pixel, so only the drawing order decides its colour.
  engine::SpriteRenderer& farBlue = MakeSprite(world, {0.0f, 0.0f, 6.0f}, {4.0f, 4.0f});
  farBlue.color = {0.1f, 0.1f, 0.9f, 1.0f};
  EXPECT_GT(Frame("sprite_near_first").At(kCentreX, kCentreY).r, 0.7f)
      << "by distance the near one is on top";
  farBlue.sortingOrder = 1;
  EXPECT_GT(Frame("sprite_order_first").At(kCentreX, kCentreY).b, 0.7f);
}

}  // namespace
