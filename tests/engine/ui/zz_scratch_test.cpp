#include <gtest/gtest.h>
#include "engine/data/content.h"
#include "engine/engine_types.h"
#include "engine/ui/ui_types.h"
#include "engine/render/renderer.h"
#include <chrono>
TEST(CanvasScratch, SampleHeadless) {
  engine::RegisterEngineTypes();
  engine::RegisterUiTypes();
  engine::World world;
  engine::ContentOf(world).LoadScene("samples/canvas.scene.json");
  for (int i = 0; i < 300; ++i) world.Frame(1.0 / 60.0);
  for (engine::GameObject* root : std::vector<engine::GameObject*>(world.rootObjects())) world.Destroy(*root);
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(world.log.ErrorCount(), 0);
}
