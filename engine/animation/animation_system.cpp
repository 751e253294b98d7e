/*
 * Keeps the list of a world's animators and steps them with one shared frame time; AnimationOf
 * creates the system on first use and the constructor joins it to the world.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>
#include <memory>

#include "engine/animation/animator.h"

namespace engine {

AnimationSystem::AnimationSystem(World& world) : _world(world) {
  _world.AddSystem(*this);
}
AnimationSystem::~AnimationSystem() {
  _world.RemoveSystem(*this);
}

void AnimationSystem::Add(Animator& animator) {
  // A second Add of the same animator is ignored, since a duplicate entry would step it twice a
  // frame.
  if (std::find(_animators.begin(), _animators.end(), &animator) == _animators.end())
    _animators.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  std::erase(_animators, &animator);
}

void AnimationSystem::OnAfterUpdate() {
  const float dt = _world.time.deltaTime();
  // By index, so an animator enabled meanwhile joins this pass without invalidating it.
  for (std::size_t i = 0; i < _animators.size(); ++i) _animators[i]->Step(dt);
}

AnimationSystem& AnimationOf(World& world) {
  if (AnimationSystem* existing = world.FindService<AnimationSystem>()) return *existing;
  return world.SetService(std::make_unique<AnimationSystem>(world));
}

}  // namespace engine
