/*
 * Turns game events into one-shot particle bursts. Start subscribes to whichever event sources
 * exist in the world, and the handlers choose a particle system and pass it to Play, which tests
 * the reference before starting the burst.
 */
#include "game/presentation/car_particle_controller.h"

#include <array>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/fx/particle_burst.h"
#include "game/core/global_action_controller.h"
#include "game/progression/incremental_parameter_controller.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

void CarParticleController::Reflect(engine::Reflector& r) {
  r.Field("incrementParticle", incrementParticle);
  r.Field("carCrashParticle", carCrashParticle);
  r.Field("gearSuccessParticle", gearSuccessParticle);
  r.Field("gearFailParticle", gearFailParticle);
  r.Field("startupQuiet", startupQuiet);
  r.Method("Crash", &CarParticleController::Crash);
  r.Method("TriggerIncrementParticle", &CarParticleController::TriggerIncrementParticle);
}

void CarParticleController::Start() {
  if (auto* parameters = IncrementalParameterController::Instance(world())) {
    using Parameter = IncrementalParameterController::Parameter;
    // One handler serves all three parameters, so the burst looks the same whichever of them
    // changed level.
    for (Parameter* parameter :
         std::array<Parameter*, 3>{&parameters->extraction, &parameters->gear, &parameters->income})
      Listen(parameter->OnLevelChanged, [this](int level) { TriggerIncrementParticle(level); });
  }
  if (auto* vehicle = VehicleController::Instance(world()))
    Listen(vehicle->OnGearChanged, [this](int gear, Zone zone) { GearChanged(gear, zone); });
  if (auto* actions = GlobalActionController::Instance(world()))
    Listen(actions->OnCarCrash, [this] { Crash(); });
}

void CarParticleController::TriggerIncrementParticle(int /*level*/) {
  // With startupQuiet at 1, a level change at 0.4 s is dropped, not postponed, and one at 1.0 s
  // plays. The crash and gear bursts skip this test.
  if (world().time.time() < startupQuiet) return;
  Play(incrementParticle);
}

// The gear number is ignored; only the zone picks the burst, and a zone other than Wrong or Right
// matches neither test.
void CarParticleController::GearChanged(int /*gear*/, Zone zone) {
  if (zone == Zone::Wrong) Play(gearFailParticle);
  if (zone == Zone::Right) Play(gearSuccessParticle);
}

void CarParticleController::Crash() {
  Play(carCrashParticle);
}

void CarParticleController::Play(const engine::Ref<engine::ParticleSystem>& system) {
  if (system) engine::PlayBurst(*system);
}

}  // namespace game
