// Materials as the renderer reads them: the three blend modes, the queue that
// decides the pass, switching back to opaque, and the render components read
// from content (the sample scene).
#include <gtest/gtest.h>

#include "engine/data/codecs.h"
#include "engine/data/content.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/directional_light.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "render_test_support.h"

namespace {

using engine::BlendFactor;
using engine::BlendMode;
using engine::DrawState;
using engine::Material;

TEST(RenderMaterial, EachBlendModeSetsFactorsDepthWriteKeywordAndPass) {
  struct Case {
    BlendMode mode;
    BlendFactor src, dst;
    bool zWrite;
    bool transparentPass;
  };
  const Case cases[] = {
      {BlendMode::Opaque, BlendFactor::One, BlendFactor::Zero, true, false},
      {BlendMode::Transparent, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false, true},
      {BlendMode::Additive, BlendFactor::SrcAlpha, BlendFactor::One, false, true},
  };
  for (const Case& c : cases) {
    Material material;
    // An explicit queue is put in first, so the test can tell whether SetBlendMode replaces it or
    // leaves it standing.
    material.renderQueue = 1234;
    material.SetBlendMode(c.mode);
    const DrawState state = DrawState::Of(material);
    EXPECT_EQ(material.blendMode(), c.mode);
    // DrawState keeps the blend factors as plain integers, the same form in which SetInt writes
    // them to the material, hence the casts.
    EXPECT_EQ(state.srcBlend, static_cast<int>(c.src));
    EXPECT_EQ(state.dstBlend, static_cast<int>(c.dst));
    EXPECT_EQ(state.zWrite, c.zWrite);
    // Both blended modes switch the same keyword on; what tells them apart is the destination
    // factor checked above.
    EXPECT_EQ(material.IsKeywordEnabled("_ALPHABLEND_ON"), c.mode != BlendMode::Opaque);
    EXPECT_EQ(material.renderQueue, Material::kShaderQueue) << "the mode's own queue takes over";
    EXPECT_EQ(material.isTransparent(), c.transparentPass);
  }
}

TEST(RenderMaterial, TheQueueFollowsTheKeywordsUnlessSetAndSwitchingToOpaqueTakesItBack) {
  Material material;
  // With no keyword and no explicit queue the material counts as plain geometry.
  EXPECT_EQ(material.effectiveRenderQueue(), Material::kGeometryQueue);
  material.EnableKeyword("_ALPHATEST_ON");
  EXPECT_EQ(material.effectiveRenderQueue(), Material::kAlphaTestQueue);
  EXPECT_EQ(DrawState::Of(material).cutoff, 0.5f);
  // Both keywords are now on, and blending wins over the alpha test in choosing the pass.
  material.EnableKeyword("_ALPHABLEND_ON");
  EXPECT_TRUE(material.isTransparent()) << "the keyword alone makes it blend";
  EXPECT_TRUE(DrawState::Of(material).blends());
  // The explicit number beats the keywords for the pass only. The blend keyword is still on at
  // this point.
  material.renderQueue = 2100;
  EXPECT_FALSE(material.isTransparent()) << "an explicit queue decides the pass";
  // What the game's switch-to-opaque helper writes.
  material.SetInt("_SrcBlend", static_cast<int>(BlendFactor::One));
  material.SetInt("_DstBlend", static_cast<int>(BlendFactor::Zero));
  material.SetInt("_ZWrite", 1);
  material.DisableKeyword("_ALPHATEST_ON");
  material.DisableKeyword("_ALPHABLEND_ON");
  // kShaderQueue hands the choice back to the keywords. Without this line the explicit 2100 would
  // still count, although both keywords are off.
  material.renderQueue = Material::kShaderQueue;
  EXPECT_EQ(material.effectiveRenderQueue(), Material::kGeometryQueue);
  // The whole state is compared with a default one, so a cutoff, blend factor or depth setting
  // left over from before would fail here.
  EXPECT_EQ(DrawState::Of(material), DrawState{});
}

TEST(RenderMaterial, EditsChangeTheRevisionTheRendererCachesBy) {
  Material material;
  std::uint32_t last = material.revision();
  // Each call reports whether the revision moved since the previous call, then takes the current
  // value as the new baseline. The comparison has to come before the update, or the answer would
  // be false every time.
  auto changed = [&]() {
    const bool moved = material.revision() != last;
    last = material.revision();
    return moved;
  };
  material.SetColor({1, 0, 0, 1});
  EXPECT_TRUE(changed());
  material.EnableKeyword("_ALPHABLEND_ON");
  EXPECT_TRUE(changed());
  // Setting what is already set must not move the revision, so that a repeated call does not make
  // cached state look stale.
  material.EnableKeyword("_ALPHABLEND_ON");
  EXPECT_FALSE(changed()) << "already on";
  material.DisableKeyword("_ALPHATEST_ON");
  EXPECT_FALSE(changed()) << "was not on";
}

// Samples are tests: the render sample loads, every field lands, and frames run without an error.
TEST(RenderSample, LoadsWithItsFieldsAndRunsWithoutALoggedError) {
  // The scene refers to its components by type name, so the render types are registered before it
  // is loaded.
  engine::RegisterRenderTypes();
  engine::World world;
  // This quiets the echo only; errors are still counted, which the check on ErrorCount after the
  // frames relies on.
  world.log.SetEcho(false);
  // The world takes ownership of the content service, and the reference returned stays usable for
  // as long as the world keeps that service.
  engine::Content& content =
      world.SetService(std::make_unique<engine::Content>(world, DRAGRACE_SOURCE_CONTENT_DIR));
  content.LoadScene("samples/render.scene.json");
  engine::Camera* camera = engine::Camera::Main(world);
  // A fatal check, because the lines after it dereference the pointer.
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->name(), "Main Camera");
  EXPECT_EQ(camera->fieldOfView, 55.0f);
  ASSERT_NE(engine::DirectionalLight::Main(world), nullptr);
  EXPECT_EQ(engine::DirectionalLight::Main(world)->intensity, 0.9f);
  const auto* cube = world.Find("Red Cube")->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(cube->mesh, engine::PrimitiveType::Cube);
  // The colour is compared with a byte scaled to 0..1: 0xE8 is 232, and 232 / 255 = 0.910.
  EXPECT_NEAR(cube->material->color().r, 0xE8 / 255.0f, 1e-6f);
  EXPECT_EQ(world.Find("Red Cube")->GetComponent<engine::BlobShadow>()->radius, 1.5f);
  const auto* glass = world.Find("Glass")->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(glass->material->blendMode(), BlendMode::Transparent);
  EXPECT_EQ(glass->material->color().a, 0.45f);
  // Five steps of a sixtieth of a second, so errors that arise only while frames run are counted
  // too, and the renderer has numbers to report.
  for (int i = 0; i < 5; ++i) world.Frame(1.0 / 60.0);
  EXPECT_EQ(world.log.ErrorCount(), 0);
  // Both counts must be 7: a lower second number would mean that an object of the sample lies
  // outside the camera's view.
  EXPECT_EQ(engine::RendererOf(world).stats().renderers, 7);
  EXPECT_EQ(engine::RendererOf(world).stats().visible, 7) << "everything is placed in view";
}

TEST(RenderSample, WritesBackWhatItRead) {
  engine::RegisterRenderTypes();
  engine::World world;
  engine::Content& content =
      world.SetService(std::make_unique<engine::Content>(world, DRAGRACE_SOURCE_CONTENT_DIR));
  content.LoadScene("samples/render.scene.json");
  // Written from the live component rather than from the loaded text, so the checks cover both
  // directions of the conversion. Enum values come out as their names, not as numbers.
  const engine::Json glass =
      engine::Content::WriteComponent(*world.Find("Glass")->GetComponent<engine::MeshRenderer>());
  EXPECT_EQ(glass["type"], "MeshRenderer");
  EXPECT_EQ(glass["mesh"], "Quad");
  EXPECT_EQ(glass["material"]["blendMode"], "Transparent");
  EXPECT_EQ(glass["castShadow"], true);
  // A clone must carry the material's settings over as well, so its blend mode and colour are
  // checked on the copy's own renderer.
  engine::GameObject* copy = content.Clone(*world.Find("Glass"));
  ASSERT_NE(copy, nullptr);
  const auto* copied = copy->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(copied->material->blendMode(), BlendMode::Transparent);
  EXPECT_EQ(copied->material->color(),
            world.Find("Glass")->GetComponent<engine::MeshRenderer>()->material->color());
}

}  // namespace
