// The one rounding of shown numbers: halves to the even neighbour, whatever
// rounding mode a library has left the floating-point environment in.
#include <gtest/gtest.h>

#include <cfenv>
#include <utility>

#include "engine/core/rounding.h"

namespace {

TEST(RoundHalfToEven, TakesHalvesToTheEvenNeighbourInEveryRoundingMode) {
  const std::pair<float, float> cases[] = {
      {0.5f, 0.0f},
      {1.5f, 2.0f},
      {2.5f, 2.0f},
      {3.5f, 4.0f},
      {-0.5f, 0.0f},
      {-1.5f, -2.0f},
      {-2.5f, -2.0f},
      {2.49f, 2.0f},
      {2.51f, 3.0f},
      {-2.51f, -3.0f},
      {7.0f, 7.0f},
      {1e9f, 1e9f},
      {8388607.5f, 8388608.0f},  // the largest float with a half
  };
  const int original = std::fegetround();
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    for (const auto& [x, expected] : cases)
      EXPECT_EQ(engine::RoundHalfToEven(x), expected) << x << " mode " << mode;
  }
  std::fesetround(original);
}

}  // namespace
