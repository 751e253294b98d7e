/*
 * Speeds change distance unit first, then take the scene's factor, then the hour; accelerations
 * reuse the speed path, and feet skip the factor.
 */
#include "game/core/unit_controller.h"

#include "game/core/game_manager.h"
#include "game/core/remote_parameters.h"

namespace game {

namespace {
float Factor(engine::World& world) {
  return RemoteParameters::Current(world).meterToMileFactor;
}
}  // namespace

float UnitController::ConvertMpsToMph(engine::World& world, float meterPerSeconds) {
  return ((GameManager::MeterToMile * meterPerSeconds) * Factor(world)) / HoursPerSecond;
}

// Dividing by the factor slows the world, not the reading: 100 mph is about 44.7 m/s at factor 1
// and about 22.35 m/s at factor 2.
float UnitController::ConvertMphToMps(engine::World& world, float milePerHour) {
  return ((GameManager::MileToMeter() * milePerHour) / Factor(world)) / SecondsPerHour;
}

float UnitController::ConvertMPHStoMPSS(engine::World& world, float milePerHourSeconds) {
  // Per second on both sides, so the speed formula serves unchanged.
  return ConvertMphToMps(world, milePerHourSeconds);
}

float UnitController::ConvertFeetToMeters(float feet) {
  return feet * MetersPerFoot;
}

float UnitController::ConvertMetersToFeet(float meters) {
  return meters / MetersPerFoot;
}

}  // namespace game
