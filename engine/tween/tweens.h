#pragma once
// The tweens game code starts: transforms, plain values, punches and delayed
// calls. Each returns a Tween handle (tween.h) to shape it further:
//
//   engine::TweenLocalRotateBy(text.transform(), {0.0f, -270.0f, 0.0f}, 0.75f)
//       .SetLoops(2, engine::LoopType::Incremental)
//       .SetEase(engine::EaseKind::Linear);
//   engine::TweensOf(world).CompleteTweensOf(&label.transform(), false);
//   engine::PunchScale(label.transform(), glm::vec3(0.3f), 0.5f, 10, 1.0f);
//   engine::DelayedCall(world, 1.0f, [this] { LostGame(); }, id(), true);
//
// Unless shaped otherwise a tween plays once, at once, on game time, with
// kDefaultEase (OutQuad), from the value its target holds when it begins.
//
// Transform tweens take the transform as their target (KillTweensOf(&transform))
// and its object as their owner (they end silently when it is freed).
//
// Adding a tween of another component's value (a UI image's fill or colour, an
// audio source's pitch) is a one-line wrapper of TweenValue beside that
// component, with the component as target and owner, and any limit of the
// value applied to the end value:
//   inline Tween TweenFill(Image& image, float to, float duration) {
//     return TweenValue<float>(image.world(), [&image] { return image.fillAmount; },
//                              [&image](float v) { image.fillAmount = v; },
//                              std::clamp(to, 0.0f, 1.0f), duration, &image, image.id());
//   }
// Its target is the component, not its transform, so completing the fills of an
// image leaves a scale tween on its transform alone.
#include <functional>
#include <memory>
#include <type_traits>

#include <glm/glm.hpp>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tween_track.h"

namespace engine {

// How a rotation tween turns towards Euler angles.
enum class RotateMode {
  Fast,           // the shortest way to the end orientation (angles beyond 360 mean nothing)
  FastBeyond360,  // each Euler angle runs from its current value to the given one: 720 is two turns
};

// --- Transforms (durations in seconds, angles in degrees)
Tween TweenPosition(Transform& transform, const glm::vec3& to, float duration);  // world position
Tween TweenLocalPosition(Transform& transform, const glm::vec3& to, float duration);
Tween TweenPositionY(Transform& transform, float y, float duration);          // world height only
Tween TweenScale(Transform& transform, const glm::vec3& to, float duration);  // local scale
Tween TweenRotation(Transform& transform, const glm::vec3& eulerTo, float duration,
                    RotateMode mode = RotateMode::Fast);  // world rotation
Tween TweenLocalRotation(Transform& transform, const glm::vec3& eulerTo, float duration,
                         RotateMode mode = RotateMode::Fast);
// Turns by `eulerBy` on top of the local Euler angles, however far (relative, beyond 360).
Tween TweenLocalRotateBy(Transform& transform, const glm::vec3& eulerBy, float duration);
// Swings the local scale out by `punch` and back to where it was (PunchWave: `vibrato`
// half swings, `elasticity` 0..1 of each swing to the far side). Plays on a linear clock.
Tween PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);

// --- Plain values
// Any value that TweenMath blends (float, glm::vec2/3/4, glm::quat), from what `get`
// reads when the tween begins to `to`.
template <class T>
Tween TweenValue(World& world, std::type_identity_t<Getter<T>> get, std::type_identity_t<Setter<T>> set, T to,
                 float duration, const void* target = nullptr, ObjectId owner = {}) {
  return TweensOf(world).Start(std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), std::move(to)),
                               duration, target, owner);
}
// A float from `from` to `to`, whatever it is by then; the target is none (SetTarget to give one).
Tween TweenFloat(World& world, float from, float to, float duration, Setter<float> set, ObjectId owner = {});
// RGBA in 0..1.
inline Tween TweenColor(World& world, Getter<glm::vec4> get, Setter<glm::vec4> set, const glm::vec4& to,
                        float duration, const void* target, ObjectId owner) {
  return TweenValue<glm::vec4>(world, std::move(get), std::move(set), to, duration, target, owner);
}

// --- Delayed calls
// Calls `call` once, `delay` seconds from now (game or real seconds), unless its
// owner has been freed by then. Completing it calls at once; killing it never calls.
Tween DelayedCall(World& world, float delay, std::function<void()> call, ObjectId owner = {},
                  bool realTime = false);

}  // namespace engine
