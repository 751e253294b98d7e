#pragma once
// ParticleTrigger: plays an object's particle effects — its own system and
// every system below it — whenever the global action named by `eventName`
// fires (see TemplateTrigger), or when a scene event calls Trigger: a wall
// plays its own dust from its break event, since the global OnWallBreak would
// play every wall's at once.
//
// `particles` lists the effects to play; left empty, the systems on this
// object and its children are played. Each plays afresh (children included),
// so a second trigger during the first burst shows too.
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "game/core/template_trigger.h"

namespace game {

class ParticleTrigger final : public TemplateTrigger {
 public:
  // --- Content
  std::vector<engine::Ref<engine::ParticleSystem>> particles;  // none: the systems of this object's subtree

  // --- Action
  void Trigger() override;                            // plays the effects once
  int triggerCount() const { return _triggerCount; }  // plays so far

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;

 private:
  int _triggerCount = 0;
};

}  // namespace game
