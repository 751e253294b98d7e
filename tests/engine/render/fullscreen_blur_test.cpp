// The two-pass blur against the square kernel it stands for: on the CPU (the
// passes exactly as the shader runs them) and on the GPU (a rendered frame,
// blurred by the pass, against the reference computed from the unblurred one).
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>

#include "engine/render/fullscreen_blur.h"
#include "render_test_support.h"

namespace {

using engine::BlurTwoPass;
using engine::GaussianKernel;

// The direct 2D convolution with the outer product of the 1D kernel, clamped at the edges.
std::vector<glm::vec3> BlurSquare(const std::vector<glm::vec3>& in, glm::ivec2 size, int radius,
                                  int spacing) {
  // The kernel holds radius + 1 weights, centre first, so a sample at offset i takes its weight
  // from the absolute value of i.
  const std::vector<float> k = GaussianKernel(radius);
  std::vector<glm::vec3> out(in.size());
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      glm::vec3 sum(0.0f);
      for (int j = -radius; j <= radius; ++j)
        for (int i = -radius; i <= radius; ++i) {
          // A sample outside the image takes the nearest edge pixel instead of being dropped, so
          // the weights still add up to one and the borders do not darken. With x = 1, i = -3 and
          // spacing 2, the column is 1 - 6 = -5, clamped to 0.
          const int sx = std::clamp(x + i * spacing, 0, size.x - 1);
          const int sy = std::clamp(y + j * spacing, 0, size.y - 1);
          sum += in[static_cast<std::size_t>(sy) * size.x + sx] * k[std::abs(i)] * k[std::abs(j)];
        }
      out[static_cast<std::size_t>(y) * size.x + x] = sum;
    }
  return out;
}

TEST(GaussianKernel, SumsToOneOverBothSidesAndFallsAwayFromTheCentre) {
  for (int radius : {0, 1, 4, 16}) {
    const std::vector<float> k = GaussianKernel(radius);
    ASSERT_EQ(k.size(), static_cast<std::size_t>(radius) + 1);
    // The centre weight counts once and each of the others twice, for left and right. At radius 0
    // the sum over the rest is empty, so the single weight must be 1 by itself.
    EXPECT_NEAR(k[0] + 2.0f * std::accumulate(k.begin() + 1, k.end(), 0.0f), 1.0f, 1e-6f) << radius;
    for (std::size_t i = 1; i < k.size(); ++i) EXPECT_LT(k[i], k[i - 1]);
  }
}

TEST(BlurTwoPass, EqualsTheSquareKernelOnASmallImage) {
  // Unequal sides make a pass that mixes up rows and columns show up as a difference.
  const glm::ivec2 size{9, 7};
  // The fixed seed gives the same image on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<glm::vec3> image(static_cast<std::size_t>(size.x * size.y));
  for (glm::vec3& p : image) p = {unit(random), unit(random), unit(random)};
  // The last pair reaches 6 x 3 = 18 pixels, beyond both sides of the 9 x 7 image, so clamping is
  // tested at both ends at once. The two results can agree there because x and y are clamped
  // independently.
  for (auto [radius, spacing] : {std::pair{1, 1}, std::pair{3, 1}, std::pair{3, 2}, std::pair{6, 3}}) {
    const std::vector<glm::vec3> twoPass = BlurTwoPass(image, size, radius, spacing);
    const std::vector<glm::vec3> square = BlurSquare(image, size, radius, spacing);
    for (std::size_t i = 0; i < image.size(); ++i)
      ASSERT_LT(glm::length(twoPass[i] - square[i]), 1e-5f) << "radius " << radius << " spacing " << spacing;
  }
}

using FullScreenBlurOnGpu = render_test::Offscreen;

TEST_F(FullScreenBlurOnGpu, BlursTheDrawnFrameAsTheSquareKernelWouldAndLetsGo) {
  render_test::MakeCamera(world, {0, 0, -6});
  render_test::MakeShape(world, engine::PrimitiveType::Cube, {0.4f, 0.3f, 0}, {1, 1, 1, 1});
  render_test::MakeShape(world, engine::PrimitiveType::Sphere, {-1.2f, -1.5f, 0}, {1, 0.1f, 0.1f, 1});
  const render_test::Image sharp = Frame("blur_sharp");
  ASSERT_EQ(sharp.width, kWidth);
  std::vector<glm::vec3> pixels;
  // Rows outside, columns inside: this is the y * width + x layout that BlurSquare indexes.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) pixels.push_back(sharp.At(x, y));

  engine::FullScreenBlur& blur = engine::FullScreenBlurOf(world);
  // Radius 4 and spacing 2 must match the arguments given to BlurSquare below, or the reference
  // describes another blur.
  blur.Hold(4, 2);
  const render_test::Image blurred = Frame("blur_soft");
  const std::vector<glm::vec3> reference = BlurSquare(pixels, {kWidth, kHeight}, 4, 2);
  float worst = 0.0f;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const glm::vec3 d = glm::abs(blurred.At(x, y) - reference[static_cast<std::size_t>(y) * kWidth + x]);
      worst = std::max({worst, d.x, d.y, d.z});
    }
  EXPECT_LT(worst, 3.5f / 255.0f) << "two 8-bit passes stay within a few steps of the exact square kernel";
  // A frame of one flat colour would equal its own blur and pass the check above, so this one
  // demands that something visibly changed.
  float change = 0.0f;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      change = std::max(change, glm::length(blurred.At(x, y) - sharp.At(x, y)));
  EXPECT_GT(change, 0.2f) << "the shapes' edges soften";

  // Once let go, the blur must leave no trace: the next frame is compared with the sharp one at
  // every seventh pixel in both directions.
  blur.LetGo();
  const render_test::Image again = Frame("blur_gone");
  for (int y = 0; y < kHeight; y += 7)
    for (int x = 0; x < kWidth; x += 7) ASSERT_TRUE(render_test::Near(again.At(x, y), sharp.At(x, y)));
}

}  // namespace
