#pragma once
// Builders shared by the render tests: a camera, coloured primitives, and an
// offscreen fixture that reads frames back through the PNG writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stb_image.h>
#include <glm/glm.hpp>

#include "engine/app/window.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_types.h"
#include "engine/render/screenshot.h"

namespace render_test {

inline engine::Camera& MakeCamera(engine::World& world, glm::vec3 position,
                                  glm::vec3 eulerDegrees = glm::vec3(0.0f), std::string name = "Camera") {
  engine::GameObject& go = world.CreateGameObject(std::move(name));
  go.transform().SetPosition(position);
  go.transform().SetEulerAngles(eulerDegrees);
  return go.AddComponent<engine::Camera>();
}

inline engine::MeshRenderer& MakeShape(engine::World& world, engine::PrimitiveType type, glm::vec3 position,
                                       glm::vec4 color, std::string name = "Shape") {
  engine::GameObject& go = engine::CreatePrimitive(world, type, std::move(name));
  go.transform().SetPosition(position);
  auto& renderer = *go.GetComponent<engine::MeshRenderer>();
  renderer.material->SetColor(color);
  return renderer;
}

// A decoded PNG; pixels addressed with y up from the bottom, like the screen.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  glm::vec3 At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
    return glm::vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
  }
  glm::vec3 At(glm::vec3 screen) const { return At(static_cast<int>(screen.x), static_cast<int>(screen.y)); }
};

inline Image LoadPng(const std::filesystem::path& path) {
  Image image;
  int channels = 0;
  unsigned char* data = stbi_load(path.string().c_str(), &image.width, &image.height, &channels, 3);
  if (!data) return image;
  image.rgb.assign(data, data + static_cast<std::size_t>(image.width) * image.height * 3);
  stbi_image_free(data);
  return image;
}

// The flat sky the offscreen fixture clears to.
inline constexpr engine::Color kSky{0.2f, 0.4f, 0.8f, 1.0f};

// Renders into a 108 x 192 offscreen target; skips when this machine has no GL context to give.
class Offscreen : public ::testing::Test {
 protected:
  static constexpr int kWidth = 108;
  static constexpr int kHeight = 192;

  void SetUp() override {
    engine::RegisterRenderTypes();
    world.log.SetEcho(false);
    window = engine::Window::OpenOffscreen(world, kWidth, kHeight);
    if (!window) {
      const std::string why = world.log.Entries().empty() ? "" : world.log.Entries().back().message;
      GTEST_SKIP() << "no offscreen GL context (run with SDL_VIDEODRIVER=offscreen and Mesa installed): "
                   << why;
    }
    // One flat sky colour and no fog, so the background is known exactly; white
    // ambient light keeps unlit colours bright enough to tell apart.
    engine::RenderSettings& settings = engine::RenderSettingsOf(world);
    settings.skyTopColor = settings.skyHorizonColor = settings.skyBottomColor = kSky;
    settings.fog = false;
    settings.ambientColor = {1.0f, 1.0f, 1.0f, 1.0f};
  }

  // Runs one frame and reads it back at `width` x `height` through a PNG.
  Image Frame(const std::string& name, int width = kWidth, int height = kHeight) {
    world.Frame(1.0 / 60.0);
    const std::filesystem::path png = std::filesystem::path(testing::TempDir()) / ("render_" + name + ".png");
    EXPECT_TRUE(engine::SaveScreenshot(world, png, width, height));
    return LoadPng(png);
  }

  engine::World world;  // before the window, which must not outlive it
  std::unique_ptr<engine::Window> window;
};

// Within two 8-bit steps.
inline bool Near(glm::vec3 a, glm::vec3 b) {
  return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(2.5f / 255.0f)));
}

}  // namespace render_test
