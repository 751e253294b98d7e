/*
 * Measures speed from the distance moved since the previous frame and passes it to the Animator.
 */
#include "game/toolkit/animator_move_sync.h"

#include "engine/core/world.h"
#include "engine/data/reflector.h"

namespace game {

void AnimatorMoveSync::Reflect(engine::Reflector& r) {
  r.Field("key", key);
  r.Field("syncFactor", syncFactor);
}

void AnimatorMoveSync::Start() {
  _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  // Starting from the current position keeps the first frame from measuring a jump from the
  // origin.
  _previousPos = transform().position();
}

void AnimatorMoveSync::Update() {
  const float dt = world().time.deltaTime();
  const glm::vec3 position = transform().position();
  // Moving 0.1 m in 0.02 s with factor 1 gives 5; zero time would divide by zero.
  if (_animator && dt > 0.0f)
    _animator->SetFloat(key, glm::length(position - _previousPos) / dt * syncFactor);
  // Stored even when no time passed, so that movement is not counted in the next frame's speed.
  _previousPos = position;
}

}  // namespace game
