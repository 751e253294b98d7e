// Unit conversions: the worked values in single precision, the remote factor
// and the round trip that lands a hair below its start.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/world.h"
#include "game/core/remote_parameters.h"
#include "game/core/unit_controller.h"

namespace {

using game::UnitController;

// Speed and length conversions are compared with exact float results first, then checked for
// relations that hold over several inputs: the round trip, the sign and the influence of the
// remote factor. The speed conversions take the world because the factor comes from a
// RemoteParameters component in it. The metre and foot conversions take no world, so the factor
// cannot reach them.
struct Worked {
  const char* call;
  std::function<float(engine::World&)> convert;
  float expected;  // exactly, in single precision
};

TEST(UnitController, WorkedValuesMatchToTheLastBit) {
  engine::World world;  // no RemoteParameters: the factor is 1
  // Wrapping each call in a lambda gives conversions with and without a world one signature, so a
  // single loop can run them all.
  const Worked table[] = {
      {"ConvertMpsToMph(1)", [](engine::World& w) { return UnitController::ConvertMpsToMph(w, 1.0f); },
       2.2369337f},
      {"ConvertMphToMps(100)", [](engine::World& w) { return UnitController::ConvertMphToMps(w, 100.0f); },
       44.704014f},
      {"ConvertMphToMps(1)", [](engine::World& w) { return UnitController::ConvertMphToMps(w, 1.0f); },
       0.44704017f},
      {"ConvertMPHStoMPSS(1)", [](engine::World& w) { return UnitController::ConvertMPHStoMPSS(w, 1.0f); },
       0.44704017f},
      {"ConvertMpsToMph(ConvertMphToMps(100))",
       [](engine::World& w) {
         // 100 mph becomes 44.704014 m/s, and that times 2.2369337 is 99.999916, not 100.
         return UnitController::ConvertMpsToMph(w, UnitController::ConvertMphToMps(w, 100.0f));
       },
       99.999916f},
      {"ConvertMetersToFeet(100)", [](engine::World&) { return UnitController::ConvertMetersToFeet(100.0f); },
       328.08398f},
      // 304.8 in decimal; the float product lands one step above the float nearest it.
      {"ConvertFeetToMeters(1000)",
       [](engine::World&) { return UnitController::ConvertFeetToMeters(1000.0f); }, 304.800018f},
  };
  // EXPECT_EQ compares floats exactly, where EXPECT_FLOAT_EQ would allow 4 units in the last
  // place. Even a reordered multiplication in a conversion can therefore fail a row.
  for (const Worked& row : table) EXPECT_EQ(row.convert(world), row.expected) << row.call;
}

TEST(UnitController, ARoundTripFromMphReadsJustBelowWhereItStarted) {
  engine::World world;
  for (float mph : {1.0f, 35.0f, 100.0f, 180.0f}) {
    const float back = UnitController::ConvertMpsToMph(world, UnitController::ConvertMphToMps(world, mph));
    // The shortfall is relative: 35 comes back as about 34.99997. Code that compares a converted
    // speed with its tuned mph value for equality would miss.
    EXPECT_LT(back, mph) << mph;
    EXPECT_NEAR(back / mph, 0.99999916f, 2e-7f) << mph;  // within a float step of the ratio
  }
}

TEST(UnitController, NegativeValuesConvertWithTheirSign) {
  engine::World world;
  EXPECT_EQ(UnitController::ConvertMphToMps(world, -10.0f), -UnitController::ConvertMphToMps(world, 10.0f));
  EXPECT_EQ(UnitController::ConvertMpsToMph(world, -3.0f), -UnitController::ConvertMpsToMph(world, 3.0f));
  EXPECT_EQ(UnitController::ConvertMetersToFeet(-1.0f), -UnitController::ConvertMetersToFeet(1.0f));
}

TEST(UnitController, TheRemoteFactorScalesWorldSpeedButNotMphOrFeet) {
  engine::World world;
  // With a factor of 2, 100 mph becomes 22.352007 m/s instead of 44.704014. The way back
  // multiplies by the same 2, so the factor cancels out of a round trip.
  world.CreateGameObject("Remote").AddComponent<game::RemoteParameters>().meterToMileFactor = 2.0f;
  EXPECT_FLOAT_EQ(UnitController::ConvertMphToMps(world, 100.0f), 44.704014f / 2.0f);
  EXPECT_FLOAT_EQ(UnitController::ConvertMpsToMph(world, 1.0f), 2.2369337f * 2.0f);
  EXPECT_FLOAT_EQ(UnitController::ConvertMetersToFeet(100.0f), 328.08398f);
  const float back = UnitController::ConvertMpsToMph(world, UnitController::ConvertMphToMps(world, 100.0f));
  EXPECT_NEAR(back, 100.0f, 1e-3f) << "mph readings stay as tuned";
}

TEST(UnitController, AZeroFactorMakesWorldSpeedsInfiniteAndMphReadingsZero) {
  engine::World world;
  world.CreateGameObject("Remote").AddComponent<game::RemoteParameters>().meterToMileFactor = 0.0f;
  // The factor divides on the way to m/s: 10 over zero is infinite, while 0 over zero is NaN. NaN
  // equals nothing, itself included, hence isnan instead of a comparison. The way back multiplies,
  // so it gives a plain zero.
  EXPECT_TRUE(std::isinf(UnitController::ConvertMphToMps(world, 10.0f)));
  EXPECT_TRUE(std::isnan(UnitController::ConvertMphToMps(world, 0.0f)));
  EXPECT_EQ(UnitController::ConvertMpsToMph(world, 10.0f), 0.0f);
}

}  // namespace
