/*
 * Forwards each call on a tween handle to the instance it names. Every method resolves the handle
 * afresh through Find, so a stale or empty handle turns setters into no-ops that still return the
 * handle for chaining. Ending a tween goes through the TweenSystem, while pausing and settings act
 * on the instance directly.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/tween/tween_system.h"

namespace engine {

// The world is held by raw pointer, so a handle may be used only while its world exists. A null
// result covers an empty handle, a world without a TweenSystem and a slot that no longer resolves.
TweenInstance* Tween::Find() const {
  if (!_world) return nullptr;
  const TweenSystem* system = _world->FindService<TweenSystem>();
  return system ? system->Find(_index, _generation) : nullptr;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenInstance* t = Find(); t && !t->begun()) t->delay = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (TweenInstance* t = Find()) {
    // Any negative count means endless, and 0 becomes 1.
    t->loops = count < 0 ? -1 : std::max(count, 1);
    t->loopType = type;
  }
  return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
  if (TweenInstance* t = Find()) t->realTime = realTime;
  return *this;
}

Tween& Tween::SetEase(EaseKind ease) {
  // Accepted in mid-pass too: the next write uses the new curve, so the value may jump.
  if (TweenInstance* t = Find()) t->ease = ease;
  return *this;
}

Tween& Tween::SetShape(std::function<float(float)> shape) {
  if (TweenInstance* t = Find()) t->shape = std::move(shape);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (TweenInstance* t = Find(); t && !t->begun()) t->relative = relative;
  return *this;
}

Tween& Tween::From(bool relative) {
  // No begun() test is needed here, as MakeFrom makes it itself.
  if (TweenInstance* t = Find()) t->MakeFrom(relative);
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (TweenInstance* t = Find()) t->id = std::move(id);
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (TweenInstance* t = Find()) t->target = target;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenInstance* t = Find()) t->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenInstance* t = Find()) t->onUpdate = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  End(complete, true);
}

void Tween::Complete(bool withCallbacks) {
  End(true, withCallbacks);
}

void Tween::End(bool complete, bool withCallbacks) {
  // A resolved instance proves that both the world and the service exist, so neither is checked
  // again.
  if (TweenInstance* t = Find()) _world->FindService<TweenSystem>()->End(*t, complete, withCallbacks);
}

void Tween::Pause() {
  if (TweenInstance* t = Find()) t->Pause();
}

void Tween::Play() {
  if (TweenInstance* t = Find()) t->Play();
}

bool Tween::IsActive() const {
  const TweenInstance* t = Find();
  return t && _world->FindService<TweenSystem>()->IsLive(*t);
}

bool Tween::IsPlaying() const {
  // IsActive must come first: it guarantees that Find is not null.
  return IsActive() && Find()->state() == TweenState::Running;
}

}  // namespace engine
