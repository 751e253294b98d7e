/*
 * Builds the ready-made tweens on top of TweensOf(world).Start. The transform tweens pair a getter
 * with a setter and go through TransformTween, which fills in target and owner; TweenFloat and
 * DelayedCall start theirs directly with no target. Relative tweens and punches are ordinary ones
 * reshaped through the returned handle.
 */
#include "engine/tween/tweens.h"

#include "engine/core/game_object.h"

namespace engine {
namespace {

// A tween of one of the transform's values, owned by its object.
template <class T>
Tween TransformTween(Transform& transform, Getter<T> get, Setter<T> set, T to, float duration) {
  // The object's id as owner is what lets the setters below hold a bare Transform pointer: once
  // the object is freed, the tween is dropped without another write.
  GameObject& go = transform.gameObject();
  return TweenValue<T>(go.world(), std::move(get), std::move(set), std::move(to), duration, &transform,
                       go.id());
}

Tween RotationTween(Transform& transform, const glm::vec3& eulerTo, float duration, RotateMode mode,
                    bool local) {
  Transform* t = &transform;
  // Blends the three angles as plain numbers, so 0 to 720 passes 360 at the halfway blend. As a
  // quaternion, 720 degrees would be the same orientation as 0 and nothing would turn.
  if (mode == RotateMode::FastBeyond360) {
    if (local)
      return TransformTween<glm::vec3>(
          transform, [t] { return t->localEulerAngles(); },
          [t](const glm::vec3& v) { t->SetLocalEulerAngles(v); }, eulerTo, duration);
    return TransformTween<glm::vec3>(
        transform, [t] { return t->eulerAngles(); }, [t](const glm::vec3& v) { t->SetEulerAngles(v); },
        eulerTo, duration);
  }
  // Slerp takes the shorter arc: about a single axis, 10 to 350 degrees turns 20 back, not 340
  // forward.
  const glm::quat to = QuatFromEulerDegrees(eulerTo);
  if (local)
    return TransformTween<glm::quat>(
        transform, [t] { return t->localRotation(); }, [t](const glm::quat& q) { t->SetLocalRotation(q); },
        to, duration);
  return TransformTween<glm::quat>(
      transform, [t] { return t->rotation(); }, [t](const glm::quat& q) { t->SetRotation(q); }, to, duration);
}

}  // namespace

Tween TweenPosition(Transform& transform, const glm::vec3& to, float duration) {
  Transform* t = &transform;
  return TransformTween<glm::vec3>(
      transform, [t] { return t->position(); }, [t](const glm::vec3& p) { t->SetPosition(p); }, to, duration);
}

Tween TweenLocalPosition(Transform& transform, const glm::vec3& to, float duration) {
  Transform* t = &transform;
  return TransformTween<glm::vec3>(
      transform, [t] { return t->localPosition(); }, [t](const glm::vec3& p) { t->SetLocalPosition(p); }, to,
      duration);
}

Tween TweenPositionY(Transform& transform, float y, float duration) {
  Transform* t = &transform;
  // Writes the height alone, so a tween of x or z on the same transform keeps its say.
  return TransformTween<float>(
      transform, [t] { return t->position().y; },
      [t](const float& v) {
        glm::vec3 p = t->position();
        p.y = v;
        t->SetPosition(p);
      },
      y, duration);
}

Tween TweenScale(Transform& transform, const glm::vec3& to, float duration) {
  Transform* t = &transform;
  return TransformTween<glm::vec3>(
      transform, [t] { return t->localScale(); }, [t](const glm::vec3& s) { t->SetLocalScale(s); }, to,
      duration);
}

Tween TweenRotation(Transform& transform, const glm::vec3& eulerTo, float duration, RotateMode mode) {
  return RotationTween(transform, eulerTo, duration, mode, false);
}

Tween TweenLocalRotation(Transform& transform, const glm::vec3& eulerTo, float duration, RotateMode mode) {
  return RotationTween(transform, eulerTo, duration, mode, true);
}

Tween TweenLocalRotateBy(Transform& transform, const glm::vec3& eulerBy, float duration) {
  // SetRelative makes the track add the offset to the angles it reads when it begins: from 90, a
  // turn of -270 ends at -180. Euler mode keeps turns beyond 360.
  return RotationTween(transform, eulerBy, duration, RotateMode::FastBeyond360, true).SetRelative();
}

Tween PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                 float elasticity) {
  // The punch is an offset here, so the end is scale plus punch. From scale 1 with punch 0.3, a
  // wave value of 0.5 writes 1.15 and a value of 0 writes 1 again. Linear replaces the default
  // ease, which would bend the wave's timing.
  return TweenScale(transform, punch, duration)
      .SetRelative()
      .SetEase(EaseKind::Linear)
      .SetShape([vibrato, elasticity](float t) { return PunchWave(t, vibrato, elasticity); });
}

Tween TweenFloat(World& world, float from, float to, float duration, Setter<float> set, ObjectId owner) {
  // This constructor fixes the start up front, so the track's empty getter is not called.
  return TweensOf(world).Start(std::make_unique<ValueTrack<float>>(from, to, std::move(set)), duration,
                               nullptr, owner);
}

Tween DelayedCall(World& world, float delay, std::function<void()> call, ObjectId owner, bool realTime) {
  // The delay carries the whole wait: there is no track to write and the duration is 0, so
  // completion follows the delay and makes the call. With a null owner the call runs whatever has
  // been freed, so a callback that captures an object needs that object's id as owner.
  return TweensOf(world)
      .Start(nullptr, 0.0f, nullptr, owner)
      .SetDelay(delay)
      .SetRealTime(realTime)
      .OnComplete(std::move(call));
}

}  // namespace engine
