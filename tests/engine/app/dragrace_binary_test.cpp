// The built game, run as a user runs it: a headless screenshot of the race in
// progress shows the world (sky above, the dark road below), not a blank frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/app/window.h"
#include "tests/engine/render/render_test_support.h"

namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The average colour of a box of pixels (y up).
glm::vec3 Average(const render_test::Image& image, glm::ivec2 from, glm::ivec2 to) {
  glm::vec3 sum(0.0f);
  for (int y = from.y; y < to.y; ++y)
    for (int x = from.x; x < to.x; ++x) sum += image.At(x, y);
  return sum / static_cast<float>((to.x - from.x) * (to.y - from.y));
}

float Brightness(glm::vec3 c) {
  return (c.r + c.g + c.b) / 3.0f;
}

class DragraceBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World probe;
    probe.log.SetEcho(false);
    if (!engine::Window::OpenOffscreen(probe, 16, 16))
      GTEST_SKIP() << "no offscreen GL context (run with SDL_VIDEODRIVER=offscreen and Mesa installed)";
    dir = fs::temp_directory_path() / ("dragrace_binary_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
  fs::path dir;
};

TEST_F(DragraceBinary, AHeadlessScreenshotShowsTheSkyAboveAndTheDarkRoadBelow) {
  const fs::path png = dir / "race.png";
  const fs::path output = dir / "output.txt";
  const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + Quoted(DRAGRACE_BINARY) +
                              " --headless --bot 1 --seed 1 --screenshot " + Quoted(png) +
                              " --screenshot-frame 300 --data-dir " + Quoted(dir) + " >" + Quoted(output) +
                              " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(output);
  const render_test::Image shot = render_test::LoadPng(png);
  ASSERT_EQ(shot.width, 540) << ReadAll(output);
  ASSERT_EQ(shot.height, 960);

  glm::vec3 lowest(1.0f), highest(0.0f);
  for (int y = 0; y < shot.height; y += 8)
    for (int x = 0; x < shot.width; x += 8) {
      lowest = glm::min(lowest, shot.At(x, y));
      highest = glm::max(highest, shot.At(x, y));
    }
  EXPECT_GT(Brightness(highest) - Brightness(lowest), 0.3f) << "not one colour";

  // The top-right corner, beside the level badge and above the distance panel: open sky.
  const glm::vec3 sky = Average(shot, {420, 880}, {540, 960});
  // The bottom corners, either side of the dial that covers the middle: the road under the car. A distance
  // mark's painted label may pass under one of them, so the darker one stands for the road.
  const glm::vec3 left = Average(shot, {0, 0}, {60, 80}), right = Average(shot, {480, 0}, {540, 80});
  const glm::vec3 road = Brightness(left) < Brightness(right) ? left : right;
  EXPECT_GT(sky.b, sky.r + 0.1f) << "the sky is bluish";
  EXPECT_GT(Brightness(sky), Brightness(road) + 0.2f) << "the sky is brighter than the road";
  EXPECT_LT(Brightness(road), 0.35f) << "the road is dark";
}

// Failures of the run itself are never reported as success.
TEST_F(DragraceBinary, AFailedWriteOrARunWithNothingToPlayExitsNonZeroWithAMessage) {
  const fs::path scene = dir / "empty.scene.json";
  std::ofstream(scene) << R"({"objects": [{"name": "Nothing"}]})";
  const struct {
    std::string options;
    const char* message;
  } cases[] = {
      {"--bot 1 --runs 1 --report /dev/full", "cannot write the report to /dev/full"},
      {"--frames 5 --screenshot /dev/full", "cannot write the screenshot /dev/full"},
      {"--bot 1 --runs 1 --scene " + Quoted(scene),
       "the scene has no car, session, race manager or global actions"},
  };
  for (const auto& c : cases) {
    const fs::path output = dir / "output.txt";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + Quoted(DRAGRACE_BINARY) +
                                " --headless --seed 1 --data-dir " + Quoted(dir) + " " + c.options + " >" +
                                Quoted(output) + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1) << c.options << "\n" << ReadAll(output);
    EXPECT_NE(ReadAll(output).find(c.message), std::string::npos) << c.options << "\n" << ReadAll(output);
  }
}

}  // namespace
