// The loading cover: it starts opaque, so only a fade out has an effect at first.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/ui/loading_screen.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

TEST(LoadingScreen, StartsOpaqueFadesOutOverItsDurationAndKeepsTheColours) {
  engine::World world;
  engine::Canvas& canvas = ui_test::MakeCanvas(world);
  engine::Image& cover = ui_test::MakeImage(world, canvas, {0, 0}, {1080, 1920}, "Cover");
  cover.color = {0.1f, 0.2f, 0.3f, 0.4f};
  auto& screen = cover.gameObject().AddComponent<game::LoadingScreen>();
  screen.fadeDuration = 0.5f;
  // The cover was given an alpha of 0.4, so reading 1 after a single frame shows that the screen
  // replaces the alpha it finds.
  world.Frame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(cover.color.a, 1.0f) << "opaque from the start";

  screen.FadeIn();
  world.Frame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(cover.color.a, 1.0f) << "never faded out: nothing to fade in";

  screen.FadeOut();
  // Fifteen frames are 0.25 s, half of the 0.5 s fade, so the alpha must lie strictly between its
  // ends. Twenty more make 35 frames, about 0.58 s, which is past the end of the fade.
  for (int i = 0; i < 15; ++i) world.Frame(1.0 / 60.0);
  EXPECT_GT(cover.color.a, 0.0f);
  EXPECT_LT(cover.color.a, 1.0f);
  for (int i = 0; i < 20; ++i) world.Frame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(cover.color.a, 0.0f);
  EXPECT_FLOAT_EQ(cover.color.r, 0.1f) << "only the alpha changes";
}

}  // namespace
