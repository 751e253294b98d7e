#pragma once
// CarParticleController: the car's particle bursts — one for every upgrade
// level bought, a bright one for a right shift, smoke for a wrong one, sparks
// and glass at the crash. Each plays afresh with its child systems.
//
// Before its first frame it listens to the level changes of the three upgrade
// parameters (extraction, gear, income), to the vehicle's gear changes and to
// the crash. The parameters announce their levels while the game loads, so a
// level change in the first `startupQuiet` seconds of game time shows nothing.
// A neutral shift shows nothing either. A missing system is skipped.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "game/core/zone.h"

namespace game {

class CarParticleController final : public engine::Component {
 public:
  // --- Content
  engine::Ref<engine::ParticleSystem> incrementParticle;    // an upgrade level bought
  engine::Ref<engine::ParticleSystem> carCrashParticle;     // the crash
  engine::Ref<engine::ParticleSystem> gearSuccessParticle;  // a right shift (or launch)
  engine::Ref<engine::ParticleSystem> gearFailParticle;     // a wrong shift (or launch)
  float startupQuiet = 1.0f;  // game seconds from the start in which upgrade bursts are not shown

  // --- Actions
  void Crash();
  void GearChanged(int gear, Zone zone);
  void TriggerIncrementParticle(int level);

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;  // subscribes

 private:
  static void Play(const engine::Ref<engine::ParticleSystem>& system);
};

}  // namespace game
