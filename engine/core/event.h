#pragma once
// Event<Args...>: a multicast callback list.
//
// Listeners run in the order they were added. Adding or removing listeners
// while the event is being invoked is safe: removals take effect at once (a
// removed listener is not called later in the same pass), additions wait for
// the next invocation. A listener may be bound to an owner object; once the
// owner has been freed the listener is skipped and dropped, so a destroyed
// component is never called back.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

using ListenerId = std::uint64_t;  // 0 is never handed out

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // --- Subscribing
  ListenerId Add(Listener fn) { return AddOwned(nullptr, ObjectId{}, std::move(fn)); }
  // The listener lives only as long as `owner` does.
  ListenerId AddOwned(const World* world, ObjectId owner, Listener fn) {
    ListenerId id = ++_nextId;
    (_invoking > 0 ? _added : _slots).push_back({id, HandleOf(world), owner, std::move(fn), false});
    return id;
  }
  void Remove(ListenerId id) {
    for (auto* list : {&_slots, &_added})
      for (Slot& s : *list)
        if (s.id == id) s.removed = true;
    Compact();
  }
  void Clear() {
    for (auto* list : {&_slots, &_added})
      for (Slot& s : *list) s.removed = true;
    Compact();
  }

  // --- Raising
  bool HasListeners() const {
    if (_slots.empty() && _added.empty()) return false;  // most events most of the time: asked every frame
    for (const auto* list : {&_slots, &_added})
      for (const Slot& s : *list)
        if (s.IsLive()) return true;
    return false;
  }
  void Invoke(Args... args) {
    ++_invoking;
    const std::size_t count = _slots.size();  // stable: additions go to _added meanwhile
    for (std::size_t i = 0; i < count; ++i) {
      Slot& s = _slots[i];
      if (!s.removed && s.IsOwnerGone()) s.removed = true;
      if (!s.removed) s.fn(args...);
    }
    --_invoking;
    Compact();
  }
  void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

 private:
  struct Slot {
    ListenerId id = 0;
    WorldHandle world;  // set when the listener has an owner
    ObjectId owner;
    Listener fn;
    bool removed = false;
    bool IsOwnerGone() const { return !world.IsNull() && !IsAlive(world, owner); }
    bool IsLive() const { return !removed && !IsOwnerGone(); }
  };

  void Compact() {
    if (_invoking > 0) return;
    std::erase_if(_slots, [](const Slot& s) { return s.removed; });
    for (Slot& s : _added)
      if (!s.removed) _slots.push_back(std::move(s));
    _added.clear();
  }

  std::vector<Slot> _slots;
  std::vector<Slot> _added;  // listeners added during an invocation
  int _invoking = 0;
  ListenerId _nextId = 0;
};

}  // namespace engine
