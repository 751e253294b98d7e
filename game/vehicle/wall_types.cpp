/*
 * Registers the wall, its debris, the particle trigger and the ragdoll helper;
 * RegisterVehicleTypes lists the same four, so a changed name must change in both places.
 */
#include "game/vehicle/wall_types.h"

#include "engine/core/type_registry.h"
#include "game/vehicle/particle_trigger.h"
#include "game/vehicle/physic_release.h"
#include "game/vehicle/ragdoll_killer.h"
#include "game/vehicle/wall.h"

namespace game {

void RegisterWallTypes() {
  engine::TypeRegistry& types = engine::Types();
  types.RegisterComponent<Wall>("Wall");
  types.RegisterComponent<PhysicRelease>("PhysicRelease");
  types.RegisterComponent<ParticleTrigger>("ParticleTrigger");
  types.RegisterComponent<RagdollKiller>("RagdollKiller");
}

}  // namespace game
