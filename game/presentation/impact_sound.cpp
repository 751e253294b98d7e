/*
 * Plays a clip for collisions that are fast enough and far enough apart in real time.
 */
#include "game/presentation/impact_sound.h"

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "game/presentation/sound_controller.h"

namespace game {

void ImpactSound::Reflect(engine::Reflector& r) {
  r.Field("clip", clip);
  r.Field("minimumSpeed", minimumSpeed);
  r.Field("minimumInterval", minimumInterval);
}

void ImpactSound::OnCollisionEnter(const engine::Collision& collision) {
  if (glm::length(collision.relativeVelocity) < minimumSpeed) return;
  const float now = world().time.unscaledTime();
  if (now - _lastTime < minimumInterval) return;
  SoundController* sound = SoundController::Instance(world());
  if (!sound) return;
  // Stamped only once every test has passed, so a soft hit, or one with no sound controller
  // present, does not block the next.
  _lastTime = now;
  ++_playedCount;
  sound->CreateSoundEffect(clip);
}

}  // namespace game
