/*
 * Ties the names used as "type" in content to the animator component and the two animation asset
 * classes.
 */
#include "engine/animation/animation_types.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/type_registry.h"

namespace engine {

void RegisterAnimationTypes() {
  Types().RegisterComponent<Animator>("Animator");
  AssetTypes().Register<AnimationClip>("AnimationClip");
  AssetTypes().Register<AnimatorController>("AnimatorController");
}

}  // namespace engine
