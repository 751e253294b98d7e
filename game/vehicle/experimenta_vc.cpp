/*
 * Copies motorTorque to the assigned wheels at each Update, so a changed value takes effect
 * without a restart.
 */
#include "game/vehicle/experimenta_vc.h"

#include "engine/data/reflector.h"

namespace game {

void ExperimentaVC::Reflect(engine::Reflector& r) {
  r.Field("wheels", wheels);
  r.Field("motorTorque", motorTorque);
}

void ExperimentaVC::Update() {
  for (const auto& wheel : wheels)
    if (wheel) wheel->motorTorque = motorTorque;
}

}  // namespace game
