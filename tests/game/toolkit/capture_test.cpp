// The transparent-background recorder: coverage recovered from a frame drawn
// on white and on black, a fresh folder per recording, and pictures paced by
// game time until the count is reached.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <stb_image.h>

#include "engine/app/frame_step.h"
#include "engine/app/window.h"
#include "engine/core/app_settings.h"
#include "engine/render/camera.h"
#include "engine/render/primitives.h"
#include "engine/render/render_types.h"
#include "game/toolkit/transparent_background_shooter.h"

namespace {

namespace fs = std::filesystem;

// Checks the recorder from its arithmetic up to the files it writes: coverage from a pair of pixel
// buffers, the choice of a folder, then a whole recording read back from PNG. The recording test
// draws a red cube offscreen, steps frames until the recorder asks the app to quit and inspects
// the pictures. It needs an OpenGL context and is skipped without one. TempDir gives each test a
// scratch folder and removes it afterwards; the process id in its name keeps test processes
// running side by side apart.
struct TempDir {
  fs::path path = fs::temp_directory_path() / ("capture_test_" + std::to_string(::getpid()));
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
};

// Alpha is 255 less the rise in red from black to white, and colour is the black rendering divided
// by that coverage. Half-covered red rises by 255 - 128 = 127, so alpha is 128 and red 128 * 255 /
// 128 = 255. The teal rises by 191, so alpha is 64 and 32 * 255 / 64 rounds to 128. A negative
// rise, 80 - 90, is held at full opacity, and zero coverage gives black instead of a division by
// zero.
TEST(TransparentFromPair, RecoversCoverageFromRedAndColourFromTheBlackRendering) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> black, white, rgba;
  };
  const Case cases[] = {
      {"opaque: the same on both", {200, 100, 50}, {200, 100, 50}, {200, 100, 50, 255}},
      {"nothing in front: black on black, white on white", {0, 0, 0}, {255, 255, 255}, {0, 0, 0, 0}},
      {"half-covered pure red", {128, 0, 0}, {255, 127, 127}, {255, 0, 0, 128}},
      {"quarter-covered teal", {0, 32, 32}, {191, 223, 223}, {0, 128, 128, 64}},
      {"brighter on black than on white counts as opaque", {90, 40, 10}, {80, 40, 10}, {90, 40, 10, 255}},
      {"two pixels, one of each",
       {0, 0, 0, 10, 20, 30},
       {255, 255, 255, 10, 20, 30},
       {0, 0, 0, 0, 10, 20, 30, 255}},
  };
  for (const Case& c : cases) EXPECT_EQ(game::TransparentFromPair(c.black, c.white), c.rgba) << c.what;
}

TEST(MakeFreshFolder, TakesTheFirstNumberedNameNotYetThere) {
  TempDir dir;
  std::string error;
  EXPECT_EQ(game::MakeFreshFolder(dir.path / "Screenshots", error), dir.path / "Screenshots");
  fs::create_directories(dir.path / "Screenshots1");
  // The plain name was made by the first call and number 1 just above, so 2 is the first one free.
  EXPECT_EQ(game::MakeFreshFolder(dir.path / "Screenshots", error), dir.path / "Screenshots2");
  EXPECT_TRUE(fs::is_directory(dir.path / "Screenshots2"));

  // The parent is a regular file, so no numbered name could work either; the call must give up
  // with an empty path and a message.
  std::ofstream(dir.path / "file") << "x";
  EXPECT_EQ(game::MakeFreshFolder(dir.path / "file" / "Shots", error), fs::path())
      << "no folder inside a file";
  EXPECT_FALSE(error.empty());
}

// A red cube in front of a camera that records, drawn offscreen at 60 x 80.
class Recording : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterRenderTypes();
    world.log.SetEcho(false);
    window = engine::Window::OpenOffscreen(world, 60, 80);
    // Skipping here leaves shooter null, but the test body does not run, and resetting the empty
    // window is harmless.
    if (!window)
      GTEST_SKIP() << "no offscreen GL context (run with SDL_VIDEODRIVER=offscreen and Mesa installed)";
    engine::GameObject& cube = engine::CreatePrimitive(world, engine::PrimitiveType::Cube, "Cube");
    cube.transform().SetPosition({0.0f, 0.0f, 4.0f});
    cube.GetComponent<engine::MeshRenderer>()->material->SetColor({0.9f, 0.1f, 0.1f, 1.0f});
    engine::GameObject& eye = world.CreateGameObject("Camera");
    eye.AddComponent<engine::Camera>();
    // The folder, rate and count are set inside the batch, before the recorder gets its first
    // frame.
    world.BeginBatch();
    shooter = &eye.AddComponent<game::TransparentBackgroundShooter>();
    shooter->folderBaseName = (dir.path / "Shots").string();
    shooter->frameRate = 24;
    shooter->framesToCapture = 6;
    world.EndBatch();
  }
  void TearDown() override { window.reset(); }

  // Declared first and so destroyed last: the folder goes after the window and the world are gone.
  TempDir dir;
  engine::World world;
  std::unique_ptr<engine::Window> window;
  game::TransparentBackgroundShooter* shooter = nullptr;
};

TEST_F(Recording, WritesEveryOtherNumberOnGameTimeAtItsRateThenQuits) {
  engine::FrameStep step(world, 100, std::nullopt);
  int frames = 0;
  while (step.Step(0.5)) {  // half a real second a frame: the capture rate wins
    ++frames;
    // Game time moves by 1/24 s although each step is given 0.5 s, so the pace of the pictures
    // does not depend on drawing speed.
    EXPECT_FLOAT_EQ(world.time.deltaTime(), 1.0f / 24.0f);
  }
  EXPECT_TRUE(engine::AppSettingsOf(world).quitRequested);
  EXPECT_EQ(engine::AppSettingsOf(world).exitCode, 0);
  EXPECT_LT(frames, 10) << "it quits once the count is reached";
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(dir.path / "Shots"))
    files.push_back(entry.path().filename().string());
  // Directory order is unspecified; the zero-padded numbers make sorting by name the same as
  // sorting by number.
  std::sort(files.begin(), files.end());
  // Six frames are counted, 0 to 5, and the even numbers get a file, which makes three pictures.
  EXPECT_EQ(files, (std::vector<std::string>{"0000 shot.png", "0002 shot.png", "0004 shot.png"}));

  int w = 0, h = 0, channels = 0;
  unsigned char* png =
      stbi_load((dir.path / "Shots" / "0004 shot.png").string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(png, nullptr);
  // The buffer has four channels because 4 was requested; this value is the file's own count and
  // proves that alpha was saved.
  EXPECT_EQ(channels, 4);
  EXPECT_EQ(png[3], 0) << "the corner is background: fully transparent";
  // Four bytes a pixel, row by row: for 60 x 80 the centre is pixel 40 * 60 + 30 = 2430, at byte
  // 9720.
  const std::size_t centre = (static_cast<std::size_t>(h / 2) * w + w / 2) * 4;
  EXPECT_EQ(png[centre + 3], 255) << "the cube is opaque";
  EXPECT_GT(png[centre], 2 * png[centre + 1]) << "and red";
  stbi_image_free(png);
  EXPECT_EQ(world.log.ErrorCount(), 0);
}

}  // namespace
