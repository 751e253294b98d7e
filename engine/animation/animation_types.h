#pragma once
// The animation module's content names: the Animator component and the
// AnimationClip and AnimatorController assets.
namespace engine {

void RegisterAnimationTypes();

}  // namespace engine
