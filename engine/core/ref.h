#pragma once
// Ref<T>: the only way one component keeps another across frames.
//
// A world handle and a generation-checked id, resolved through the World. It
// reads as empty (`if (ref)` is false) as soon as its target has been freed, or
// its World destroyed, so a pointer to a destroyed object is never handed out.
// Dereferencing an empty Ref stops the program with a message in every build.
// Raw pointers obtained from a Ref are for the current call only.
//
// An object only ever goes from live to freed, so what a Ref resolved stays
// the answer until some object is freed: each Ref keeps its last answer with
// the count of frees it was found at, and looks again only once that count
// has moved (most frames free nothing, and components read their Refs many
// times a frame).
#include <atomic>
#include <cstdint>
#include <typeinfo>

#include "engine/core/object.h"

namespace engine {

// Defined in world.cpp.
Object* ResolveObject(WorldHandle world, ObjectId id);
[[noreturn]] void FailEmptyRef(const char* typeName);

// Moves on with every object freed and every World destroyed, in any World (world.cpp moves it): a Ref's
// kept answer holds while this has not moved since. Never 0, which a Ref that has not looked yet holds.
inline std::atomic<std::uint64_t> gObjectFrees{1};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit, so `Ref<Car> car = &vehicle;` reads naturally
    if (target) {
      _world = HandleOf(&target->world());
      _id = target->id();
    }
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT: upcast

  // The live target, or nullptr once it is gone.
  T* get() const {
    const std::uint64_t frees = gObjectFrees.load(std::memory_order_relaxed);
    if (_resolvedAt != frees) {
      _resolved = ResolveObject(_world, _id);
      _resolvedAt = frees;
    }
    return static_cast<T*>(_resolved);
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* t = get();
    if (!t) FailEmptyRef(typeid(T).name());
    return t;
  }
  T& operator*() const { return *operator->(); }

  ObjectId id() const { return _id; }
  World* world() const { return _world.get(); }  // nullptr once the World is gone
  void Reset() { *this = Ref(); }
  bool operator==(const Ref& other) const { return _id == other._id && _world == other._world; }
  bool operator==(const T* other) const { return get() == other; }

 private:
  WorldHandle _world;
  ObjectId _id;
  // The last answer of get(), good while gObjectFrees still reads _resolvedAt. A Ref made from a pointer
  // looks it up on first use all the same: the object may be on its way out.
  mutable Object* _resolved = nullptr;
  mutable std::uint64_t _resolvedAt = 0;
};

}  // namespace engine
