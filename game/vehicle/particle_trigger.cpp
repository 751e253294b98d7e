/*
 * Plays a set of particle effects on each trigger, either the listed ones or those found below the
 * object.
 */
#include "game/vehicle/particle_trigger.h"

#include "engine/data/reflector.h"
#include "engine/fx/particle_burst.h"

namespace game {

namespace {

// The topmost systems of the subtree: playing one plays the systems below it.
void CollectRoots(engine::Transform& t, std::vector<engine::ParticleSystem*>& out) {
  // Stopping at the first system keeps a nested one from being played twice, once by its parent
  // and once by itself.
  if (auto* system = t.gameObject().GetComponent<engine::ParticleSystem>()) {
    out.push_back(system);
    return;
  }
  for (engine::Transform* child : t.children()) CollectRoots(*child, out);
}

}  // namespace

void ParticleTrigger::Reflect(engine::Reflector& r) {
  TemplateTrigger::Reflect(r);
  r.Field("particles", particles);
}

void ParticleTrigger::Trigger() {
  ++_triggerCount;
  std::vector<engine::ParticleSystem*> systems;
  // Only an empty list falls back to the subtree; a list whose references are all gone plays
  // nothing, though the trigger is still counted.
  if (particles.empty()) {
    CollectRoots(transform(), systems);
  } else {
    for (const auto& ref : particles)
      if (ref) systems.push_back(ref.get());
  }
  for (engine::ParticleSystem* system : systems) engine::PlayBurst(*system);
}

}  // namespace game
