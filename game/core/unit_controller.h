#pragma once
// UnitController: the one place where designer units meet world units.
//
// Designers tune speeds in miles per hour, accelerations in miles per hour
// per second, and the player reads distances in feet; the world moves in
// metres and metres per second. The car and the driver keep metres per second
// and convert whenever they compare with, or add, a tuned value; the
// tachometer and the distance labels convert for display.
//
// The mph numbers stay authoritative: meterToMileFactor of RemoteParameters
// (read at every call; 1 when the scene has none) divides the world speed
// that a tuned mph number stands for, so at 2 the car covers half the ground
// while every mph reading stays as tuned. The factor never touches feet. It is
// expected to be positive: at 0 every mph-to-world conversion is infinite (or
// not a number for 0 mph) and every world-to-mph conversion 0.
//
// Everything is single precision, in a fixed order of operations, and the two
// directions write the hour differently (a divisor of 0.000277778 one way,
// 3600 the other). A round trip therefore lands a hair below where it started
// (100 mph -> 99.999916 mph): a car held at a gear's top speed in m/s reads
// just under that top speed in mph. Callers rely on that; keep it.
#include "engine/core/world.h"

namespace game {

class UnitController {
 public:
  // --- Constants of the conversions
  static constexpr float MetersPerFoot = 0.3048f;
  static constexpr float HoursPerSecond =
      0.000277778f;  // a little above 1/3600 in single precision, on purpose
  static constexpr float SecondsPerHour = 3600.0f;

  // --- Speeds (sign kept: negative speed changes convert too)
  static float ConvertMpsToMph(engine::World& world, float meterPerSeconds);
  static float ConvertMphToMps(engine::World& world, float milePerHour);
  // An acceleration in mph per second to metres per second squared.
  static float ConvertMPHStoMPSS(engine::World& world, float milePerHourSeconds);

  // --- Distances
  static float ConvertFeetToMeters(float feet);
  static float ConvertMetersToFeet(float meters);
};

}  // namespace game
