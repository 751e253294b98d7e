/*
 * Runs a world's tweens from a table of reusable slots. Start fills a slot and appends its index
 * to _order; OnAfterUpdate steps that list once a frame, and the kill and complete calls walk the
 * same list through Control and Apply. Callbacks may call back in during such a walk, so these
 * walks hold a Lock, and ended tweens stay in their slots until the last Lock goes and ClearEnded
 * removes them.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/core/slot_list.h"

namespace engine {

TweenSystem::TweenSystem(World& world) : _world(world) {
  // Find treats index 0 as no tween, so this entry must exist before Start can take a slot.
  _slots.emplace_back();
  _world.AddSystem(*this);
}

TweenSystem::~TweenSystem() {
  _world.RemoveSystem(*this);
}

TweenSystem::Lock::~Lock() {
  // Locks nest: a kill from a callback inside OnAfterUpdate takes the count from 2 back to 1 and
  // clears nothing, so the outer loop's positions in _order hold until its own release.
  if (--_system._locks == 0) _system.ClearEnded();
}

Tween TweenSystem::Start(std::unique_ptr<TweenTrack> track, float duration, const void* target,
                         ObjectId owner) {
  const std::uint32_t index = TakeSlot(_slots, _freeSlots);
  Slot& slot = _slots[index];
  slot.tween = std::make_unique<TweenInstance>(std::move(track), duration);
  slot.tween->target = target;
  slot.tween->owner = owner;
  slot.startFrame = _world.frameCount();
  _order.push_back(index);
  ++_started;
  return Tween(_world, index, slot.generation);
}

TweenInstance* TweenSystem::Find(std::uint32_t index, std::uint32_t generation) const {
  if (index == 0 || index >= _slots.size()) return nullptr;
  const Slot& slot = _slots[index];
  // ClearEnded raises the generation, so a handle made at generation 1 finds null once its slot
  // has moved on to 2.
  return slot.generation == generation ? slot.tween.get() : nullptr;
}

bool TweenSystem::IsLive(const TweenInstance& tween) const {
  return tween.IsActive() && (tween.owner.IsNull() || _world.IsAlive(tween.owner));
}

void TweenSystem::Apply(TweenInstance& tween, bool complete, bool withCallbacks) {
  _mayHaveEnded = true;
  if (!IsLive(tween))
    tween.Kill();  // its owner is gone: not another write
  else if (complete)
    tween.Complete(withCallbacks);
  else
    tween.Kill();
}

void TweenSystem::End(TweenInstance& tween, bool complete, bool withCallbacks) {
  Lock lock(*this);
  Apply(tween, complete, withCallbacks);
}

template <class Matches>
void TweenSystem::Control(Matches matches, bool complete, bool withCallbacks) {
  Lock lock(*this);
  const std::size_t count = _order.size();  // tweens started by callbacks are out of reach
  for (std::size_t i = 0; i < count; ++i) {
    // Looked up by index each turn, because a callback that starts a tween can reallocate _order
    // and _slots.
    TweenInstance& tween = *_slots[_order[i]].tween;
    if (tween.IsActive() && matches(tween)) Apply(tween, complete, withCallbacks);
  }
}

void TweenSystem::KillTweensOf(const void* target, bool complete) {
  // Delayed calls and TweenFloat tweens start with a null target, so a null here would otherwise
  // match them.
  if (!target) return;
  Control([target](const TweenInstance& t) { return t.target == target; }, complete, true);
}

void TweenSystem::CompleteTweensOf(const void* target, bool withCallbacks) {
  if (!target) return;
  Control([target](const TweenInstance& t) { return t.target == target; }, true, withCallbacks);
}

void TweenSystem::KillTweensById(std::string_view id, bool complete) {
  if (id.empty()) return;
  Control([id](const TweenInstance& t) { return t.id == id; }, complete, true);
}

void TweenSystem::CompleteTweensById(std::string_view id, bool withCallbacks) {
  if (id.empty()) return;
  Control([id](const TweenInstance& t) { return t.id == id; }, true, withCallbacks);
}

int TweenSystem::CountTweensOf(const void* target) const {
  if (!target) return 0;
  int count = 0;
  for (std::uint32_t index : _order) {
    const TweenInstance& tween = *_slots[index].tween;
    if (tween.target == target && IsLive(tween)) ++count;
  }
  return count;
}

int TweenSystem::activeCount() const {
  return static_cast<int>(std::count_if(_order.begin(), _order.end(),
                                        [this](std::uint32_t i) { return IsLive(*_slots[i].tween); }));
}

void TweenSystem::OnAfterUpdate() {
  Lock lock(*this);
  _mayHaveEnded = true;
  const float gameDelta = _world.time.deltaTime();
  const float realDelta = _world.time.unscaledDeltaTime();
  const int frame = _world.frameCount();
  const std::size_t count = _order.size();  // tweens started during the pass begin next frame
  for (std::size_t i = 0; i < count; ++i) {
    const Slot& slot = _slots[_order[i]];
    TweenInstance& tween = *slot.tween;  // stays put while _slots grows
    if (!tween.IsActive()) continue;
    if (!IsLive(tween)) {
      tween.Kill();
      continue;
    }
    // A tween started in frame 12 and stepped in that frame's pass gets 0, then the full delta in
    // frame 13. The slot is read before Step, whose callbacks may grow _slots and leave this
    // reference dangling.
    const float dt = slot.startFrame == frame ? 0.0f : tween.realTime ? realDelta : gameDelta;
    tween.Step(dt);
  }
}

void TweenSystem::ClearEnded() {
  if (!_mayHaveEnded) return;  // a control call that matched nothing (asked every frame by some effects)
  _mayHaveEnded = false;
  std::erase_if(_order, [this](std::uint32_t index) {
    Slot& slot = _slots[index];
    // Tests IsActive, not IsLive: a tween whose owner is gone keeps its slot until something kills
    // it.
    if (slot.tween->IsActive()) return false;
    slot.tween.reset();
    ++slot.generation;
    _freeSlots.push_back(index);
    return true;
  });
}

}  // namespace engine
