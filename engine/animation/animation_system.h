#pragma once
// AnimationSystem: steps every enabled Animator of one World once a frame,
// in the phase after routines (with the tweens), so that the pose follows the
// parameters game code set in its Update and is in place for LateUpdate, the
// cameras and the next physics step. Reach it with AnimationOf(world); the
// animators join and leave it themselves.
#include <vector>

#include "engine/core/world.h"

namespace engine {

class Animator;

class AnimationSystem final : public WorldSystem {
 public:
  explicit AnimationSystem(World& world);  // joins the world's after-update phase
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  void Add(Animator& animator);
  void Remove(Animator& animator);  // an animator leaving mid-pass is skipped, never stepped freed
  std::size_t size() const { return _animators.size(); }

  void OnAfterUpdate() override;  // Step(game frame time) on each, in the order they were enabled

 private:
  World& _world;
  std::vector<Animator*> _animators;  // each leaves in its OnDisable, before it is freed
};

AnimationSystem& AnimationOf(World& world);

}  // namespace engine
